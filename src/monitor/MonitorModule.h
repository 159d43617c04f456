#pragma once

#include "core/features/AppModule.h"

// The system monitor in the application: the monitor features' runtime bindings, which re-plan
// the sampling when one is installed or removed, and the menu panel's pages and popover told to
// the engine.
class MonitorModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
