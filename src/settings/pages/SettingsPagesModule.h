#pragma once

#include "core/features/AppModule.h"
#include "settings/pages/SettingsPagesActions.h"

// The application's own settings pages in the application's life: the General, Advanced, About
// and Support pages and the menu-bar section go into the settings window, and the pages reach the
// shell through `actions`.
class SettingsPagesModule final : public AppModule {
public:
    explicit SettingsPagesModule(SettingsPagesActions actions) : m_actions(std::move(actions)) {}
    void attach(AppLifecycle& lifecycle) override;

private:
    SettingsPagesActions m_actions;
};
