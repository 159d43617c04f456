#pragma once

#include "core/settings/DefaultsTable.h"
#include "platform/settings/SimUserDefaults.h"

// Settings with the application's registered defaults, as the menu bar reads them.
struct RegisteredDefaults {
    platform::SimUserDefaults store;
    RegisteredDefaults() { store.registerDefaults(Defaults::registeredDefaults()); }
};
