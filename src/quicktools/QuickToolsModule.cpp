#include "quicktools/QuickToolsModule.h"

#include "panel/MenuPanelContent.h"
#include "quicktools/QuickToolsViews.h"

void QuickToolsModule::attach(AppLifecycle&) {
    MenuPanelContent::shared().provideSection(PanelSectionID::toggles, QuickToolsViews::url(QStringLiteral("QuickTogglesSection")));
}
