#include "shortcuts/ShortcutsModule.h"

#include "settings/SettingsContentRegistry.h"
#include "shortcuts/ShortcutsViews.h"

void ShortcutsModule::attach(AppLifecycle&) {
    SettingsContentRegistry::shared().registerPage(SettingsPage::shortcuts, ShortcutsViews::url(QStringLiteral("ShortcutsSettings")));
}
