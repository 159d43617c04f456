#pragma once

#include "core/features/AppModule.h"

// The system monitor in the application: the monitor features' runtime bindings, which re-plan
// the sampling and re-sync the alerts when one is installed or removed; the menu panel's pages and
// popover told to the engine, and the app lists' clean-up when the popover closes; the network
// lease ended at shutdown.
class MonitorModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
