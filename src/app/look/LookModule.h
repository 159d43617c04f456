#pragma once

#include "core/features/AppModule.h"

// The appearance setting joins the start-up: the chosen appearance is applied before anything shows.
class LookModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
