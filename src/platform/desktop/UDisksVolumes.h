#pragma once

#include "platform/desktop/SystemActions.h"

#include <QtCore/QHash>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>
#include <optional>

class QDBusServiceWatcher;
class QTimer;

namespace platform {

// The mounted file systems as UDisks2 (org.freedesktop.UDisks2 on the system bus) knows them,
// read without blocking and read again whenever its objects change; unmounting and ejecting
// through it. Until it has answered, and while it is not running, no volume is known.
class UDisksVolumes final : public QObject {
    Q_OBJECT
public:
    explicit UDisksVolumes(QDBusConnection bus, QObject* parent = nullptr);
    ~UDisksVolumes() override;

    QList<MountedVolume> volumes() const { return m_volumes; }
    // Unmounts the volume, then ejects its drive (or powers it off) once no file system of the
    // drive is mounted any more. When the unmount fails the volumes are read again, and the eject
    // counts as done when the volume is no longer mounted where it was.
    void eject(const MountedVolume& volume, SystemActions::Completion done);

    // The objects of UDisks2's object manager: path → interface → properties.
    using Objects = QHash<QString, QHash<QString, QVariantMap>>;
    // As last read (drives with their health figures, block devices, file systems).
    const Objects& objects() const { return m_objects; }

    // Unmounts every mounted file system of the drive (a drive's object path), then ejects the
    // drive when it is ejectable, else powers it off. `done` gets the daemon's message of the step
    // that failed, or none when all went through.
    using DriveCompletion = std::function<void(std::optional<QString> failure)>;
    void ejectWholeDrive(const QString& drive, DriveCompletion done);
    // The drive object behind each block device, by the device's kernel name ("sdb", "sdb1").
    static QHash<QString, QString> drivesByDevice(const Objects& objects);
    // The mounted volumes that the objects describe, with the drive of each (by volume id).
    static QList<MountedVolume> volumesOf(const Objects& objects, QHash<QString, QString>* drives = nullptr);

Q_SIGNALS:
    void changed();
    // After every reading of the objects, whether the volumes changed or not.
    void objectsRead();

private Q_SLOTS:
    void objectsChanged();

private:
    void read(std::function<void()> then = {});
    void ejectDrive(const QString& drive, SystemActions::Completion done);
    void unmountInTurn(QStringList fileSystems, const QString& drive, DriveCompletion done);

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_watcher;
    QTimer* m_rereading;
    Objects m_objects;
    QList<MountedVolume> m_volumes;
    QHash<QString, QString> m_driveOfVolume;
    // Answers from before UDisks2 came and went are dropped.
    quint64 m_generation = 0;
};

} // namespace platform
