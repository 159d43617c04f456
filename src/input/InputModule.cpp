#include "input/InputModule.h"

#include "core/features/AppFeature.h"
#include "core/features/FeatureAreaRules.h"
#include "input/SuperKeySource.h"

void InputModule::attach(AppLifecycle&) { provideFeatureRules(); }

void InputModule::provideFeatureRules() {
    // The super key shows the symbol of its source key.
    FeatureRules rules;
    rules.symbol = [](const std::optional<QString>& stored) {
        return SuperKeySourceSupport::systemImage(SuperKeySourceSupport::sanitized(stored));
    };
    FeatureAreaRules::shared().provide(AppFeature::superKey, std::move(rules));
}
