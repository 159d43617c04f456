#pragma once

#include "monitor/DiskReadings.h"
#include "platform/desktop/UDisksVolumes.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <optional>

// The drives' health records as the disk service last reported them, by kernel name of each
// block device on the drive. Written on the main thread whenever the service's objects are read;
// read by the disk sampler on its own thread, so it never waits for the service.
class DiskDriveHealth {
public:
    static DiskDriveHealth& shared();

    void update(QHash<QString, DiskSMARTReading> byDevice);
    std::optional<DiskSMARTReading> health(const QString& device) const;

    // From UDisks2's objects: the ATA drives' SMART figures (status, temperature, hours powered
    // on) and, where the service has its NVMe interface, the NVMe controllers' figures. Only drives
    // whose SMART data was read at least once have a record.
    static QHash<QString, DiskSMARTReading> fromUDisks(const platform::UDisksVolumes::Objects& objects);

private:
    mutable QMutex m_mutex;
    QHash<QString, DiskSMARTReading> m_byDevice;
};
