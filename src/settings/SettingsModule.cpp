#include "settings/SettingsModule.h"

#include "app/look/ViewEngine.h"
#include "app/services/WindowViews.h"
#include "settings/SettingsViews.h"

void SettingsModule::attach(AppLifecycle&) {
    WindowView view;
    view.make = [](const WindowViewRequest&) { return SettingsViews::makeSettingsView(ViewEngine::shared()); };
    WindowViews::shared().provide(WindowID::settings, std::move(view));
}
