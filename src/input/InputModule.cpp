#include "input/InputModule.h"

#include "core/features/FeatureAreaRules.h"
#include "input/SuperKeySource.h"

void InputModule::attach(AppLifecycle&) { provideFeatureRules(); }

void InputModule::provideFeatureRules() {
    FeatureAreaRules::shared().superKeySymbol = [](const std::optional<QString>& stored) {
        return SuperKeySourceSupport::systemImage(SuperKeySourceSupport::sanitized(stored));
    };
}
