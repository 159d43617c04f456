#pragma once

#include "core/features/AppModule.h"

// The capture area in the application: its settings travel in a backup without this machine's files.
class CaptureModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
