#include "monitor/DiskProtectionService.h"

#include "core/localization/L10n.h"
#include "core/localization/Strings.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "monitor/DiskDriveHealth.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/desktop/UDisksVolumes.h"
#include "platform/session/SystemBus.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QPointer>

namespace {
DiskProtectionService::VolumeMatcher& sharedMatcher() {
    static DiskProtectionService::VolumeMatcher matcher;
    return matcher;
}
} // namespace

DiskProtectionService::DiskProtectionService(platform::UserDefaults& defaults, platform::Clock& clock,
                                             platform::UDisksVolumes* volumes, VolumeMatcher matcher, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_clock(clock), m_volumes(volumes), m_matcher(std::move(matcher)) {
    reloadExclusions();
}

DiskProtectionService& DiskProtectionService::shared() {
    static DiskProtectionService* service = [] {
        auto* volumes = new platform::UDisksVolumes(platform::systemBus());
        // The disk sampler reads the drives' health from here, never from the bus itself.
        QObject::connect(volumes, &platform::UDisksVolumes::objectsRead, volumes, [volumes] {
            DiskDriveHealth::shared().update(DiskDriveHealth::fromUDisks(volumes->objects()));
        });
        platform::Platform& p = platform::Platform::shared();
        auto* made = new DiskProtectionService(
            p.userDefaults(), p.clock(), volumes,
            [](const QString& name, const QString& uuid, const QString& mountPath, const QSet<QString>& excluded) {
                return sharedMatcher() && sharedMatcher()(name, uuid, mountPath, excluded);
            });
        volumes->setParent(made);
        return made;
    }();
    return *service;
}

void DiskProtectionService::setSharedVolumeMatcher(VolumeMatcher matcher) { sharedMatcher() = std::move(matcher); }

std::optional<DiskEjectState> DiskProtectionService::state(const DiskDeviceReading& disk) const {
    const auto found = m_states.constFind(disk.id);
    return found == m_states.constEnd() ? std::nullopt : std::optional(*found);
}

void DiskProtectionService::reloadExclusions() {
    const QStringList stored =
        m_defaults.stringArrayValue(DefaultsKey::diskEjectExcludedVolumes).value_or(QStringList());
    const QStringList sanitized = Defaults::sanitizedDiskExclusionList(stored);
    if (sanitized != stored)
        m_defaults.setValue(DefaultsKey::diskEjectExcludedVolumes, sanitized);
    if (sanitized != m_excludedVolumes) {
        m_excludedVolumes = sanitized;
        Q_EMIT excludedVolumesChanged();
    }
}

void DiskProtectionService::storeExclusions(const QStringList& list) {
    m_defaults.setValue(DefaultsKey::diskEjectExcludedVolumes, list);
    m_excludedVolumes = list;
    Q_EMIT excludedVolumesChanged();
}

void DiskProtectionService::addExcludedVolume(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    for (const QString& entry : std::as_const(m_excludedVolumes))
        if (entry.compare(trimmed, Qt::CaseInsensitive) == 0)
            return;
    storeExclusions(Defaults::sanitizedDiskExclusionList(m_excludedVolumes + QStringList{trimmed}));
}

void DiskProtectionService::removeExcludedVolume(const QString& name) {
    const QString trimmed = name.trimmed();
    QStringList kept;
    for (const QString& entry : std::as_const(m_excludedVolumes))
        if (entry.compare(trimmed, Qt::CaseInsensitive) != 0)
            kept.append(entry);
    storeExclusions(kept);
}

bool DiskProtectionService::isExcluded(const DiskDeviceReading& disk) const {
    if (m_excludedVolumes.isEmpty() || !m_matcher)
        return false;
    QSet<QString> lowered;
    for (const QString& entry : std::as_const(m_excludedVolumes))
        lowered.insert(entry.toLower());
    return m_matcher(disk.name, disk.volumeUUID.value_or(QString()), disk.mountPath, lowered);
}

void DiskProtectionService::ejectAll(const QList<DiskDeviceReading>& disks) {
    QSet<QString> kept;
    for (const DiskDeviceReading& disk : disks) {
        const auto bsdName = disk.ejectBSDName();
        if (!disk.canEject() || !bsdName || isExcluded(disk) || kept.contains(*bsdName))
            continue;
        kept.insert(*bsdName);
        eject(disk);
    }
}

void DiskProtectionService::eject(const DiskDeviceReading& disk) {
    if (!disk.canEject())
        return;
    const QString id = disk.id;
    const quint64 attempt = ++m_nextAttempt;
    m_attempts.insert(id, attempt);
    // Published on a later turn, and always before the outcome of the same eject.
    QPointer<DiskProtectionService> self(this);
    platform::MainQueue::post([self, id, attempt] {
        if (self && self->m_attempts.value(id) == attempt) {
            self->m_states.insert(id, DiskEjectState::ejecting());
            Q_EMIT self->statesChanged();
        }
    });
    const QString failedText = L10n::shared().s().diskEjectFailed;
    // An answer that never comes must not leave "Ejecting…" up for good.
    m_clock.schedule(ejectTimeoutSeconds, [self, id, attempt, failedText] {
        if (self)
            self->complete(id, attempt, DiskEjectState::failed(failedText));
    });

    // The whole disk's drive, else (a disk the service lists only through its partitions) the
    // volume's own device's.
    const QHash<QString, QString> drives =
        m_volumes ? platform::UDisksVolumes::drivesByDevice(m_volumes->objects()) : QHash<QString, QString>();
    const QString drive = drives.value(*disk.ejectBSDName(), drives.value(disk.bsdName.value_or(QString())));
    if (drive.isEmpty()) {
        qCInfo(lcPlatform).noquote() << "disk protection: no drive known for" << *disk.ejectBSDName();
        platform::MainQueue::post([self, id, attempt, failedText] {
            if (self)
                self->complete(id, attempt, DiskEjectState::failed(failedText));
        });
        return;
    }
    m_volumes->ejectWholeDrive(drive, [self, id, attempt](std::optional<QString> failure) {
        if (self)
            self->complete(id, attempt, failure ? DiskEjectState::failed(*failure) : DiskEjectState::ready());
    });
}

void DiskProtectionService::complete(const QString& diskID, quint64 attempt, const DiskEjectState& state) {
    if (m_attempts.value(diskID) != attempt)
        return;
    m_attempts.remove(diskID);
    m_states.insert(diskID, state);
    Q_EMIT statesChanged();
}
