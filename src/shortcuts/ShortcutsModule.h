#pragma once

#include "core/features/AppModule.h"

// The global shortcuts' settings in the application: the Shortcuts page of the settings window.
class ShortcutsModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
