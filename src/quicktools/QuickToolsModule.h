#pragma once

#include "core/features/AppModule.h"

// The quick tools in the application: the quick toggles' section goes into the menu panel.
class QuickToolsModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
