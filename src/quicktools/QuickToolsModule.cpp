#include "quicktools/QuickToolsModule.h"

#include "monitor/DiskProtectionService.h"
#include "panel/MenuPanelContent.h"
#include "quicktools/QuickTogglesSupport.h"
#include "quicktools/QuickToolsViews.h"

void QuickToolsModule::attach(AppLifecycle&) {
    // The monitor's disk protection and the quick toggles' eject keep one exclusion rule.
    DiskProtectionService::setSharedVolumeMatcher(&QuickTogglesSupport::isExcluded);
    MenuPanelContent::shared().provideSection(PanelSectionID::toggles, QuickToolsViews::url(QStringLiteral("QuickTogglesSection")));
}
