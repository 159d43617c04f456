#include "settings/pages/SettingsPagesModule.h"

#include "app/look/ViewEngine.h"
#include "app/services/WindowViews.h"
#include "core/features/AppLifecycle.h"
#include "settings/SettingsContentRegistry.h"
#include "settings/pages/SettingsPagesActions.h"
#include "settings/pages/SettingsPagesViews.h"

void SettingsPagesModule::attach(AppLifecycle& lifecycle) {
    SettingsPagesActions::shared() = SettingsPagesActions{
        [&lifecycle](FeedbackKind kind) {
            lifecycle.perform(kind == FeedbackKind::bug ? ShellAction::reportBug : ShellAction::requestFeature);
        },
        [&lifecycle] { lifecycle.perform(ShellAction::reshowStatusItem); },
        [&lifecycle] { lifecycle.perform(ShellAction::reviewIntroduction); },
        [&lifecycle] { lifecycle.perform(ShellAction::reviewHighlights); }};
    WindowViews::shared().provide(
        WindowID::feedback,
        {[](const WindowViewRequest& request) {
             return SettingsPagesViews::makeFeedbackView(
                 ViewEngine::shared(), feedbackKindFromRaw(request.variant).value_or(FeedbackKind::bug), request.done);
         },
         [] { return SettingsPagesViews::feedbackWindowTitle(); }});
    SettingsContentRegistry& content = SettingsContentRegistry::shared();
    content.registerPage(SettingsPage::general, SettingsPagesViews::url(QStringLiteral("GeneralSettingsPage")));
    content.registerPage(SettingsPage::advanced, SettingsPagesViews::url(QStringLiteral("AdvancedSettingsPage")));
    content.registerPage(SettingsPage::about, SettingsPagesViews::url(QStringLiteral("AboutSettingsPage")));
    content.registerPage(SettingsPage::support, SettingsPagesViews::url(QStringLiteral("SupportSettingsPage")));
    content.registerSection(SettingsSectionAnchor::panelConfiguration,
                            SettingsPagesViews::url(QStringLiteral("MenuBarSettings")));
}
