#pragma once

#include "core/features/AppModule.h"

// The application's own settings pages in the application's life: the General, Advanced, About
// and Support pages and the menu-bar section go into the settings window, the feedback form into
// its window, and the pages reach the shell through the shell's actions.
class SettingsPagesModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
