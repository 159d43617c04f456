#include "settings/SettingsModule.h"

#include "core/features/AppLifecycle.h"

SettingsModule::SettingsModule(std::function<void()> showWindow) : m_showWindow(std::move(showWindow)) {}

void SettingsModule::attach(AppLifecycle& lifecycle) {
    if (m_showWindow)
        lifecycle.provide(ShellAction::openSettingsWindow, m_showWindow);
}
