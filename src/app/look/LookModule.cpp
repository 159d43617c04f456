#include "app/look/LookModule.h"

#include "app/look/AppAppearanceController.h"
#include "app/look/ViewMemory.h"
#include "core/features/AppLifecycle.h"

void LookModule::attach(AppLifecycle& lifecycle) {
    lifecycle.at(LaunchStep::applyAppearance, [] {
        AppAppearanceController::shared().apply();
        ViewMemory::install();
    });
}
