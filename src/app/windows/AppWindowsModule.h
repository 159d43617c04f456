#pragma once

#include "core/features/AppModule.h"

#include <functional>
#include <memory>

class AppWindows;
class PopoverController;

namespace platform {
class Screens;
class UserDefaults;
} // namespace platform

// The app windows in the application's life: answers to notifications from start-up on, onboarding
// or the introductions one turn later, and the about window for the status menu.
class AppWindowsModule final : public AppModule {
public:
    AppWindowsModule(platform::UserDefaults& defaults, platform::Screens& screens,
                     std::function<PopoverController*()> popover);
    ~AppWindowsModule() override;

    void attach(AppLifecycle& lifecycle) override;
    AppWindows& windows() { return *m_windows; }

private:
    platform::UserDefaults& m_defaults;
    std::unique_ptr<AppWindows> m_windows;
};
