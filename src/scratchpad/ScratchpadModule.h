#pragma once

#include "core/features/AppModule.h"

// The scratchpad in the application: its panel and toast, its feature binding, its tile in the
// menu panel's utilities, its quick-tools settings section, the settings backup's preparations
// and the quit step that flushes and hides it.
class ScratchpadModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
