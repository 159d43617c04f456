#include "app/services/AppServicesModule.h"

#include "app/services/LaunchAtLogin.h"
#include "core/features/AppLifecycle.h"

void AppServicesModule::attach(AppLifecycle& lifecycle) {
    lifecycle.at(LaunchStep::repairLoginItem, [] { LaunchAtLogin::repairAtStartup(); });
}
