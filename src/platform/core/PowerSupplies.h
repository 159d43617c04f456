#pragma once

#include "platform/core/SystemRoot.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace platform {

// The machine's power supplies under /sys/class/power_supply: its batteries and its adapters.
namespace PowerSupplies {

inline const QString classFolder = QStringLiteral("/sys/class/power_supply");

struct Supply {
    QString path; // classFolder/<name>, to read attributes from
    QString type; // "Battery", "Mains", "USB", ...

    bool isBattery() const { return type == QLatin1String("Battery"); }
    bool isAdapter() const;
};

// Whether a supply type is an adapter that powers the machine (mains, USB, wireless charging).
bool isAdapterType(const QString& type);

// The supplies of the machine itself, in listing order. A peripheral's battery (a mouse's, a
// headset's) has scope "Device" and is left out, as is a supply that reports no type.
QList<Supply> systemSupplies(const SystemRoot& root);

} // namespace PowerSupplies
} // namespace platform
