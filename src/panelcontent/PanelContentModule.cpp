#include "panelcontent/PanelContentModule.h"

#include "core/features/AppLifecycle.h"
#include "panel/MenuPanelContent.h"
#include "panelcontent/PanelContentSources.h"
#include "panelcontent/PanelContentViews.h"

void PanelContentModule::attach(AppLifecycle& lifecycle) {
    MenuPanelContent& content = MenuPanelContent::shared();
    content.provideSection(PanelSectionID::utilities, PanelContentViews::url(QStringLiteral("UtilitiesSection")));
    content.provideSection(PanelSectionID::controls, PanelContentViews::url(QStringLiteral("QuickControlsSection")));
    PanelContentSources::shared().openSettingsWindow = [&lifecycle] {
        lifecycle.perform(ShellAction::openSettingsWindow);
    };
    // Tools and screen actions started from the panel begin once the popover has closed.
    PanelContentSources::shared().closePopover = [&lifecycle] { lifecycle.perform(ShellAction::closePopover); };
}
