#include "monitor/MenuBarAllowanceSupport.h"

#include "platform/settings/PlistCodec.h"

#include <QtCore/QVariantMap>

namespace MenuBarAllowanceSupport {

Allowance currentAllowance(const std::optional<QString>&) { return Allowance::unknown; }

Allowance allowance(const QString& bundleID, const QByteArray& groupContainerPlist) {
    const auto root = platform::PlistCodec::decode(groupContainerPlist);
    if (!root || root.value().typeId() != QMetaType::QVariantMap)
        return Allowance::unknown;
    const QVariant tracked = root.value().toMap().value(QStringLiteral("trackedApplications"));
    if (tracked.typeId() != QMetaType::QByteArray)
        return Allowance::unknown;
    const auto entries = platform::PlistCodec::decode(tracked.toByteArray());
    if (!entries || entries.value().typeId() != QMetaType::QVariantList)
        return Allowance::unknown;
    return allowance(bundleID, entries.value().toList());
}

Allowance allowance(const QString& bundleID, const QVariantList& trackedApplications) {
    for (const QVariant& entry : trackedApplications) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant location = entry.toMap().value(QStringLiteral("location"));
        if (location.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant bundle = location.toMap().value(QStringLiteral("bundle"));
        if (bundle.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant id = bundle.toMap().value(QStringLiteral("_0"));
        if (id.typeId() != QMetaType::QString || id.toString() != bundleID)
            continue;
        const QVariant allowed = entry.toMap().value(QStringLiteral("isAllowed"));
        if (allowed.typeId() != QMetaType::Bool)
            return Allowance::unknown;
        return allowed.toBool() ? Allowance::allowed : Allowance::disallowed;
    }
    return Allowance::unknown;
}

} // namespace MenuBarAllowanceSupport
