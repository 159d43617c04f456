#pragma once

#include "core/features/AppModule.h"

// The link cleaner's part in the application's life: its feature's start and stop, its stop at
// quit, its panel page and its settings page.
class LinkCleanerModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
