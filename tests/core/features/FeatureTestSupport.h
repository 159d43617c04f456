#pragma once

#include "apps/AppsModule.h"
#include "core/features/AppFeature.h"
#include "core/features/FeatureAreaRules.h"
#include "input/InputModule.h"
#include "platform/settings/SimUserDefaults.h"
#include "windowservices/WindowServicesModule.h"

#include <QtCore/QVariantMap>
#include <initializer_list>

namespace featuretest {

// Whether this machine has a fan the application can drive, as fan control's area would answer.
inline void provideFan(std::function<bool()> hasFan) {
    FeatureRules rules;
    rules.isHardwareSupported = std::move(hasFan);
    FeatureAreaRules::shared().provide(AppFeature::fanControl, std::move(rules));
}

// The rules the built areas provide in the application; fan control's is set per test.
inline void provideAreaRules() {
    InputModule::provideFeatureRules();
    WindowServicesModule::provideFeatureRules();
    AppsModule::provideFeatureRules();
    provideFan([] { return true; });
}

// Writes each feature's installed flag.
inline void install(platform::UserDefaults& store, std::initializer_list<AppFeature> features, bool installed = true) {
    for (AppFeature feature : features)
        store.setValue(availabilityKey(feature), installed);
}

inline void installOnly(platform::UserDefaults& store, std::initializer_list<AppFeature> features) {
    for (AppFeature feature : allAppFeatures)
        store.setValue(availabilityKey(feature), false);
    install(store, features);
}

} // namespace featuretest
