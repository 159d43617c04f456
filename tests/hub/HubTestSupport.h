#pragma once

#include "PermissionsFixture.h"
#include "core/features/FeatureAreaRules.h"
#include "core/features/FeatureRuntime.h"
#include "core/features/FeatureServices.h"
#include "core/localization/L10n.h"

#include <QtCore/QStringList>

// The feature runtime over simulated settings with a recording operation for every feature that
// has services, the permission service on simulated permissions, and the language holder.
struct HubHarness : PermissionsHarness {
    HubHarness() {
        FeatureRules fan;
        fan.isHardwareSupported = [this] { return hasFan; };
        FeatureAreaRules::shared().provide(AppFeature::fanControl, std::move(fan));
        for (AppFeature feature : allAppFeatures) {
            if (hasServices(feature))
                services.bind(feature, [this, feature] { calls.append(rawValue(feature)); });
        }
        make();
    }

    // Makes exactly `features` installed, as a stored setting.
    void installOnly(const QList<AppFeature>& features) {
        for (AppFeature feature : allAppFeatures)
            userDefaults.setValue(availabilityKey(feature), features.contains(feature));
    }

    QList<AppFeature> installed() const {
        QList<AppFeature> found;
        for (AppFeature feature : allAppFeatures) {
            if (isAvailable(feature, userDefaults))
                found.append(feature);
        }
        return found;
    }

    QStringList takeCalls() { return std::exchange(calls, {}); }

    bool hasFan = true;
    FeatureServices services;
    FeatureRuntime runtime{userDefaults, services};
    L10n l10n{userDefaults, {QStringLiteral("en-US")}};
    QStringList calls;
};
