#pragma once

#include "monitor/DiskReadings.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

namespace platform {
class Clock;
class UDisksVolumes;
class UserDefaults;
} // namespace platform

// Where the eject of one volume's disk stands.
struct DiskEjectState {
    enum class Kind { failed, ejecting, ready };
    Kind kind = Kind::ejecting;
    // What went wrong, for `failed`.
    QString message;

    static DiskEjectState failed(QString message) { return {Kind::failed, std::move(message)}; }
    static DiskEjectState ejecting() { return {Kind::ejecting, {}}; }
    static DiskEjectState ready() { return {Kind::ready, {}}; }
    bool operator==(const DiskEjectState&) const = default;
};

// Takes external disks offline before they are unplugged: one disk, or every external disk but
// the volumes the user keeps on the exclusion list. An eject addresses the whole physical disk
// through the disk service: every file system on it is unmounted, then the drive is ejected or
// powered off. Main thread.
class DiskProtectionService final : public QObject {
    Q_OBJECT
public:
    // Whether a volume (name, UUID, mount path) is on the list (lower-cased entries).
    using VolumeMatcher = std::function<bool(const QString& name, const QString& uuid, const QString& mountPath,
                                             const QSet<QString>& excluded)>;

    // An eject that has not finished after this long counts as failed.
    static constexpr double ejectTimeoutSeconds = 60;

    // `volumes` may be null (no disk service): every eject then fails.
    DiskProtectionService(platform::UserDefaults& defaults, platform::Clock& clock, platform::UDisksVolumes* volumes,
                          VolumeMatcher matcher, QObject* parent = nullptr);

    // On the system bus's disk service; the exclusion rule is the quick toggles', set by them.
    static DiskProtectionService& shared();
    static void setSharedVolumeMatcher(VolumeMatcher matcher);

    QHash<QString, DiskEjectState> states() const { return m_states; }
    std::optional<DiskEjectState> state(const DiskDeviceReading& disk) const;
    QStringList excludedVolumes() const { return m_excludedVolumes; }

    void reloadExclusions();
    void addExcludedVolume(const QString& name);
    void removeExcludedVolume(const QString& name);
    bool isExcluded(const DiskDeviceReading& disk) const;

    void eject(const DiskDeviceReading& disk);
    // Every external disk of the list once, skipping excluded volumes.
    void ejectAll(const QList<DiskDeviceReading>& disks);

Q_SIGNALS:
    void statesChanged();
    void excludedVolumesChanged();

private:
    void complete(const QString& diskID, quint64 attempt, const DiskEjectState& state);
    void storeExclusions(const QStringList& list);

    platform::UserDefaults& m_defaults;
    platform::Clock& m_clock;
    platform::UDisksVolumes* m_volumes;
    VolumeMatcher m_matcher;
    QHash<QString, DiskEjectState> m_states;
    QStringList m_excludedVolumes;
    // The eject in flight for each id: answers of an earlier one (timed out) are dropped.
    QHash<QString, quint64> m_attempts;
    quint64 m_nextAttempt = 0;
};
