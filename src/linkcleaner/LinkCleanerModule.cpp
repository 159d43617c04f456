#include "linkcleaner/LinkCleanerModule.h"

#include "core/features/AppFeature.h"
#include "core/features/AppLifecycle.h"
#include "core/features/FeatureServices.h"
#include "linkcleaner/LinkCleanerViews.h"
#include "linkcleaner/URLCleanerService.h"
#include "panelcontent/PanelContentSources.h"
#include "settings/SettingsContentRegistry.h"

void LinkCleanerModule::attach(AppLifecycle& lifecycle) {
    FeatureServices::shared().bind(AppFeature::urlCleaner, [] { URLCleanerService::shared().syncWithPreferences(); });
    lifecycle.at(ShutdownStep::stopLinkCleaner, [] {
        // Nothing runs when the service was never made.
        if (URLCleanerService* service = URLCleanerService::sharedIfMade())
            service->stop();
    });
    PanelContentSources::shared().provideToolPage(QStringLiteral("cleanURL"),
                                                  LinkCleanerViews::url(QStringLiteral("PanelURLCleanerView")));
    SettingsContentRegistry::shared().registerPage(SettingsPage::urlCleaner,
                                                   LinkCleanerViews::url(QStringLiteral("URLCleanerSettings")));
}
