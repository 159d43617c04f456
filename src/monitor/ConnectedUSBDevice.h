#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <optional>

// An external USB device attached now.
struct ConnectedUSBDevice {
    // Stable across samples.
    QString id;
    // The product name; empty when the device reports none.
    QString name;
    std::optional<QString> vendorName;
    int vendorId = 0;
    int productId = 0;
    std::uint32_t locationId = 0;

    bool operator==(const ConnectedUSBDevice&) const = default;
};
