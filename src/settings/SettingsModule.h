#pragma once

#include "core/features/AppModule.h"

#include <functional>

// The settings window in the application's life: "Settings…" in the status menu and a re-open
// of the application show it through `showWindow`, which the shell's windows provide.
class SettingsModule final : public AppModule {
public:
    explicit SettingsModule(std::function<void()> showWindow);
    void attach(AppLifecycle& lifecycle) override;

private:
    std::function<void()> m_showWindow;
};
