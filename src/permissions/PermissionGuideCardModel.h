#pragma once

#include "permissions/PermissionGuidePresenter.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// What the permission guide's card shows: its texts, fixed when the card is built, and the live
// state of the guide it follows.
class PermissionGuideCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the permission guide")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString permissionName READ permissionName CONSTANT)
    Q_PROPERTY(QStringList steps READ steps CONSTANT)
    Q_PROPERTY(QString waitingText READ waitingText CONSTANT)
    Q_PROPERTY(QString grantedText READ grantedText CONSTANT)
    Q_PROPERTY(QString closeHelp READ closeHelp CONSTANT)
    Q_PROPERTY(QString staleHint READ staleHint CONSTANT)
    Q_PROPERTY(QString startOverTitle READ startOverTitle CONSTANT)
    Q_PROPERTY(QString relaunchTitle READ relaunchTitle CONSTANT)
    Q_PROPERTY(bool granted READ granted NOTIFY stateChanged)
    Q_PROPERTY(bool showsStaleSection READ showsStaleSection NOTIFY stateChanged)
    Q_PROPERTY(bool showsRelaunch READ showsRelaunch NOTIFY stateChanged)
public:
    // The card's width in points, whatever the language.
    static constexpr double width = 320;

    explicit PermissionGuideCardModel(PermissionGuidePresenter::Card card, QObject* parent = nullptr);

    QString title() const { return m_card.guide.title; }
    QString permissionName() const { return m_card.permissionName; }
    // The three numbered steps, in order.
    QStringList steps() const;
    QString waitingText() const { return m_card.guide.waiting; }
    QString grantedText() const { return m_card.guide.granted; }
    QString closeHelp() const { return m_card.guide.closeHelp; }
    QString staleHint() const { return m_card.guide.staleHint; }
    QString startOverTitle() const { return m_card.guide.startOver; }
    QString relaunchTitle() const { return m_card.guide.relaunch; }
    bool granted() const;
    // The hint to start over, while waiting has gone on too long.
    bool showsStaleSection() const;
    // Screen recording applies after a relaunch, offered once granted.
    bool showsRelaunch() const;

    Q_INVOKABLE void startOver();
    Q_INVOKABLE void relaunch();
    Q_INVOKABLE void close();

Q_SIGNALS:
    void stateChanged();

private:
    PermissionGuidePresenter::Card m_card;
};
