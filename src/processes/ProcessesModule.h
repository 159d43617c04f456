#pragma once

#include "core/features/AppModule.h"

// The process killer and the port manager in the application: their settings pages and the port
// manager's page in the menu panel.
class ProcessesModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
