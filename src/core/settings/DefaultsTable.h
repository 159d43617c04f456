#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <array>

// One key of the settings domain as the key table describes it.
struct DefaultsKeyInfo {
    QString constant; // the name of the DefaultsKey constant
    QString key;      // the key string stored in the domain
    QString type;     // Bool, Int, Double, String, "String list", "String map", Data, ...
    bool registered;  // whether registeredDefaults() holds a fallback for it
    QString area;     // the feature area the key belongs to
};

namespace Defaults {

// The fallback values registered at every start, keyed by key string, in their property-list
// forms: bool, qlonglong, double, QString, QVariantList of QString, QVariantMap of QString,
// QByteArray. Built once on first use and never changed, so any thread may read it.
const QVariantMap& registeredDefaults();

// Every key of the domain, registered or not, in declaration order.
const QList<DefaultsKeyInfo>& allKeys();

// The mixer's volume after headphones are unplugged, shared by its setting and the mixer.
inline constexpr qlonglong defaultMixerHeadphonesDisconnectVolumePercent = 25;

// The minutes that monitorAlertCooldownMinutes may take.
inline constexpr std::array<qlonglong, 5> allowedMonitorAlertCooldowns = {2, 5, 15, 30, 60};

} // namespace Defaults
