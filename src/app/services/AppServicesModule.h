#pragma once

#include "core/features/AppModule.h"

// The shell's services at start-up: the login item is repaired.
class AppServicesModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
