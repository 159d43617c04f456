#include "keepawake/KeepAwakeModule.h"

#include "app/services/Notifier.h"
#include "app/services/StatusItemContributions.h"
#include "core/features/AppFeature.h"
#include "core/features/AppLifecycle.h"
#include "core/features/FeatureServices.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeGlyph.h"
#include "keepawake/KeepAwakeHotkey.h"
#include "keepawake/KeepAwakeIconPickerModel.h"
#include "keepawake/KeepAwakeManager.h"
#include "keepawake/KeepAwakeTexts.h"
#include "keepawake/KeepAwakeViews.h"
#include "panel/MenuPanelContent.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "settings/SettingsContentRegistry.h"

namespace {

bool keepAwakeAvailable() { return isAvailable(AppFeature::keepAwake, platform::Platform::shared().userDefaults()); }

KeepAwakeModule::Status currentStatus() {
    const KeepAwakeManager& manager = KeepAwakeManager::shared();
    KeepAwakeModule::Status status{manager.isActive(), manager.endDate(), std::nullopt};
    if (manager.isActive() && manager.isAutomatic())
        status.automationStatus = KeepAwakeTexts::activeStatus(manager.activeAutomationConditions());
    return status;
}

// The keep-awake items: the switch, and while nothing runs the durations to start one for.
platform::Menu menuItems() {
    using platform::MenuItem;
    if (!keepAwakeAvailable())
        return {};
    const Strings& s = L10n::shared().s();
    KeepAwakeManager& manager = KeepAwakeManager::shared();
    platform::Menu items;
    items << MenuItem::makeAction(manager.isActive() ? s.menuDisableAwake : s.menuEnableAwake,
                                  [] { KeepAwakeManager::shared().toggle(); });
    if (manager.isActive())
        return items;
    platform::Menu durations;
    for (const int minutes : KeepAwakeTexts::menuDurations)
        durations << MenuItem::makeAction(
            KeepAwakeTexts::menuDurationTitle(minutes, s), [minutes] { KeepAwakeManager::shared().activate(minutes); }, {},
            minutes);
    items << MenuItem::makeSubmenu(s.menuActivateFor, durations);
    return items;
}

} // namespace

KeepAwakeModule::KeepAwakeModule(StatusSink statusSink, IconRenderer iconRenderer)
    : m_statusSink(std::move(statusSink)), m_iconRenderer(std::move(iconRenderer)) {}

void KeepAwakeModule::publishToStatusItem(const Status& status) {
    StatusItemContributions::shared().publish(
        KeepAwakeStatusItem::id,
        KeepAwakeStatusItem::contribution(status, platform::Platform::shared().userDefaults()));
}

QImage KeepAwakeModule::renderIcon(KeepAwakeActiveIcon style, KeepAwakeIconTint tint) {
    return KeepAwakeGlyph::activeImage(style, tint).bestRepresentation(2);
}

void KeepAwakeModule::attach(AppLifecycle& lifecycle) {
    MenuPanelContent::shared().provideSection(PanelSectionID::keepAwake, KeepAwakeViews::url(QStringLiteral("KeepAwakeCard")));
    SettingsContentRegistry::shared().registerSection(SettingsSectionAnchor::keepAwake,
                                                      KeepAwakeViews::url(QStringLiteral("KeepAwakeSettingsSection")));
    if (m_iconRenderer)
        KeepAwakeIconPickerModel::setRenderer(m_iconRenderer);

    // After the status item exists: end notices, and the status item following the session.
    lifecycle.at(LaunchStep::postKeepAwakeEndNotices, [sink = m_statusSink] {
        KeepAwakeManager& manager = KeepAwakeManager::shared();
        manager.onSessionEnded = [](KeepAwakeManager::EndReason reason) {
            const Strings& s = L10n::shared().s();
            if (reason == KeepAwakeManager::EndReason::timer)
                Notifier::post(s.notifySessionEndedTitle, s.notifySessionEndedBody);
            else if (reason == KeepAwakeManager::EndReason::battery)
                Notifier::post(s.notifyBatteryTitle, s.notifyBatteryBody);
            else if (reason == KeepAwakeManager::EndReason::refused)
                Notifier::post(s.keepAwakeRefusedTitle, s.keepAwakeRefusedBody);
        };
        if (!sink)
            return;
        const auto push = [sink] { sink(currentStatus()); };
        QObject::connect(&manager, &KeepAwakeManager::sessionStateChanged, &manager, push);
        QObject::connect(&L10n::shared(), &L10n::languageChanged, &manager, push);
        push();
    });
    lifecycle.at(LaunchStep::bindKeepAwakeHotKey, [] {
        KeepAwakeHotkey::shared().onActivate = [] { KeepAwakeManager::shared().toggle(); };
        KeepAwakeHotkey::shared().syncWithPreferences();
    });
    // Leftovers of a previous run are repaired before the launch session may start.
    lifecycle.at(LaunchStep::recoverKeepAwake,
                 [] { KeepAwakeManager::shared().recoverIfNeeded([] { KeepAwakeManager::shared().activateOnLaunchIfNeeded(); }); });
    // Last of all: sleep is given back without any prompt.
    lifecycle.at(ShutdownStep::endKeepAwake, [] { KeepAwakeManager::shared().deactivate(KeepAwakeManager::EndReason::quit); });

    FeatureServices::shared().bind(AppFeature::keepAwake, [] {
        KeepAwakeManager::shared().syncWithFeatures();
        KeepAwakeHotkey::shared().syncWithPreferences();
    });

    lifecycle.contribute(StatusMenuSection::leading, menuItems);
    lifecycle.takeStatusRightClick({[] {
                                        return keepAwakeAvailable() && platform::Platform::shared().userDefaults().boolValue(
                                                                           DefaultsKey::keepAwakeRightClickToggle);
                                    },
                                    [] { KeepAwakeManager::shared().toggle(); }});
}
