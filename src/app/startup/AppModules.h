#pragma once

#include "core/features/AppModule.h"

#include <memory>
#include <vector>

class AppDelegate;

namespace platform {
class Platform;
}

// The one list of the application's modules, in the order they attach.
std::vector<std::unique_ptr<AppModule>> makeAppModules(AppDelegate& delegate, platform::Platform& platform);
