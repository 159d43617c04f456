#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

namespace testsupport {

// UDisks2 (org.freedesktop.UDisks2) on a private bus, served from its own thread: drives and the
// block devices on them with their file systems, listed through the object manager's
// GetManagedObjects. Filesystem.Unmount clears a file system's mount point and signals the change;
// Drive.Eject and Drive.PowerOff take the drive and its devices away.
class FakeUDisks {
public:
    struct Drive {
        QString id; // the last part of its object path
        bool removable = true;
        bool ejectable = false;
        bool canPowerOff = true;
    };
    struct Volume {
        QString id; // the last part of its block device's object path
        QString drive;
        QString mountPath;
        QString label;
        QString uuid;
        bool hintSystem = false;
        bool hintIgnore = false;
        bool mountPointsAsTexts = false; // a broken service's shape for them
    };

    explicit FakeUDisks(const QString& address);
    ~FakeUDisks();

    bool isRunning() const;
    static QString blockPath(const QString& id);

    void addDrive(const Drive& drive);
    void addVolume(const Volume& volume);
    // Unmount of that volume answers with this D-Bus error name (and message); empty: it works
    // again.
    void setUnmountError(const QString& volume, const QString& errorName, const QString& message = {});
    // Unmount of that volume is never answered.
    void setUnmountUnanswered(const QString& volume);

    // Someone else unmounted it, without a change signal.
    void unmountQuietly(const QString& volume);
    // A broken service: GetManagedObjects answers with a list of texts.
    void setListingsAsTexts(bool texts);
    // How many times GetManagedObjects was answered.
    int listings() const;
    // Signals that objects changed, as a new device would.
    void announceChange();

    // Every method call, in order: "Unmount sdb1", "Eject cdrom", "PowerOff usb".
    QStringList calls() const;
    bool isMounted(const QString& volume) const;
    bool hasDrive(const QString& drive) const;

    struct State;

private:
    std::unique_ptr<State> d;
};

} // namespace testsupport
