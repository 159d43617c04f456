#pragma once

#include "core/features/AppModule.h"

// The settings window in the application: its view fills the shell's settings window.
class SettingsModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
