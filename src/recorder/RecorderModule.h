#pragma once

#include "core/features/AppModule.h"

// The recorder area in the application: its settings travel in a backup without this machine's files.
class RecorderModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
