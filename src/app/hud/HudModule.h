#pragma once

#include "core/features/AppModule.h"

// The app-wide HUD. It is made when the module attaches, on the main thread, so that features may
// call it from any thread afterwards; its panels are made on first use.
class HudModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
