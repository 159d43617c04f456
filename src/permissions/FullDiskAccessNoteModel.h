#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class Permissions;

// The note that explains why Full Disk Access helps and how to grant it, with "Grant access…" and
// "Relaunch now", in a full and a compact form. Its host shows it only while access is off.
class FullDiskAccessNoteModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY changed)
    // The host's own first line; empty for the usual one.
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY changed)
    Q_PROPERTY(QString firstLine READ firstLine NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString grantTitle READ grantTitle NOTIFY changed)
    Q_PROPERTY(QString relaunchTitle READ relaunchTitle NOTIFY changed)
public:
    // Asks the application's permission service and relaunches the application.
    explicit FullDiskAccessNoteModel(QObject* parent = nullptr);
    FullDiskAccessNoteModel(Permissions& permissions, std::function<void()> relaunch, QObject* parent = nullptr);

    bool compact() const { return m_compact; }
    void setCompact(bool compact);
    QString reason() const { return m_reason; }
    void setReason(const QString& reason);

    QString firstLine() const;
    QString hint() const;
    QString grantTitle() const;
    QString relaunchTitle() const;

    Q_INVOKABLE void grantAccess();
    Q_INVOKABLE void relaunch();

Q_SIGNALS:
    void changed();

private:
    QPointer<Permissions> m_permissions;
    std::function<void()> m_relaunch;
    bool m_compact = false;
    QString m_reason;
};
