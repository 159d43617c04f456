#pragma once

#include "core/features/AppModule.h"

// Global shortcuts in the application: key labels follow the keyboard layout from start-up on;
// desktop shortcuts an earlier run left switched off come back at launch, and everything taken
// over is given back at quit.
class GlobalShortcutsModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
