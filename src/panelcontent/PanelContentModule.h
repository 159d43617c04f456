#pragma once

#include "core/features/AppModule.h"

// The panel's own sections (utilities, quick controls) in the application's life: their views go
// into the panel, and their settings links open the settings window.
class PanelContentModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
