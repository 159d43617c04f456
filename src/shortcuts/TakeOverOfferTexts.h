#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

class L10n;

// The words of the offer to take a desktop shortcut over, for the captured `shortcut` (stored
// form), in the interface language; they follow a change of language at once.
class TakeOverOfferTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString shortcut MEMBER m_shortcut WRITE setShortcut NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString dismissTitle READ dismissTitle NOTIFY changed)
    Q_PROPERTY(QString acceptTitle READ acceptTitle NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)

public:
    explicit TakeOverOfferTexts(QObject* parent = nullptr);
    TakeOverOfferTexts(L10n& l10n, QObject* parent = nullptr);

    void setShortcut(const QString& shortcut);
    // "The desktop uses Ctrl+Alt+Super+K for one of its own shortcuts."
    QString message() const;
    QString dismissTitle() const;
    QString acceptTitle() const;
    QString caption() const;

Q_SIGNALS:
    void changed();

private:
    L10n& m_l10n;
    QString m_shortcut;
};
