#include "processes/ProcessesModule.h"

#include "panelcontent/PanelContentSources.h"
#include "processes/ProcessesViews.h"
#include "settings/SettingsContentRegistry.h"

void ProcessesModule::attach(AppLifecycle&) {
    SettingsContentRegistry::shared().registerPage(SettingsPage::killProcess, ProcessesViews::url(QStringLiteral("KillProcessPage")));
    SettingsContentRegistry::shared().registerPage(SettingsPage::portManager, ProcessesViews::url(QStringLiteral("PortManagerPage")));
    PanelContentSources::shared().provideToolPage(QStringLiteral("portManager"), ProcessesViews::url(QStringLiteral("PanelPortManagerPage")));
}
