#include "panelcontent/PanelContentModule.h"

#include "core/features/AppLifecycle.h"
#include "core/features/FeatureServices.h"
#include "panel/MenuPanelContent.h"
#include "panelcontent/PanelContentSources.h"
#include "panelcontent/PanelContentViews.h"
#include "panelcontent/QuickControlsModel.h"
#include "panelcontent/UtilitiesModel.h"
#include "platform/Platform.h"

void PanelContentModule::attach(AppLifecycle& lifecycle) {
    MenuPanelContent& content = MenuPanelContent::shared();
    platform::UserDefaults& defaults = platform::Platform::shared().userDefaults();
    content.provideSection(PanelSectionID::utilities, PanelContentViews::url(QStringLiteral("UtilitiesSection")),
                           [&defaults] { return UtilitiesModel::hasTiles(defaults, PanelContentSources::shared()); });
    content.provideSection(PanelSectionID::controls, PanelContentViews::url(QStringLiteral("QuickControlsSection")),
                           [&defaults] { return QuickControlsModel::hasRows(defaults, FeatureServices::shared()); });
    PanelContentSources::shared().openSettingsWindow = [&lifecycle] {
        lifecycle.perform(ShellAction::openSettingsWindow);
    };
    // Tools and screen actions started from the panel begin once the popover has closed.
    PanelContentSources::shared().closePopover = [&lifecycle] { lifecycle.perform(ShellAction::closePopover); };
}
