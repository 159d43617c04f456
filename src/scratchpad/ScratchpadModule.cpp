#include "scratchpad/ScratchpadModule.h"

#include "app/hud/QuickToolHUD.h"
#include "core/features/AppFeature.h"
#include "core/features/AppLifecycle.h"
#include "core/features/FeatureServices.h"
#include "core/settingsbackup/SettingsBackup.h"
#include "panelcontent/PanelContentSources.h"
#include "platform/Platform.h"
#include "platform/input/LinuxPointerPresses.h"
#include "scratchpad/ScratchpadPanel.h"
#include "scratchpad/ScratchpadService.h"
#include "scratchpad/ScratchpadViews.h"
#include "settings/SettingsContentRegistry.h"

#include <QtGui/QGuiApplication>

void ScratchpadModule::attach(AppLifecycle& lifecycle) {
    ScratchpadService::setApplicationHooks(
        [] {
            platform::Platform& p = platform::Platform::shared();
            // Presses anywhere on an X11 desktop; elsewhere the panel closes by its keys and buttons.
            static platform::LinuxPointerPresses presses;
            const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb") &&
                             p.mode() == platform::Platform::Mode::Native;
            return std::make_unique<ScratchpadPanel>(ScratchpadService::shared(), p.userDefaults(), p.screens(),
                                                     p.windowSystem(), x11 ? &presses : nullptr);
        },
        [](const QString& icon, const QString& message) { QuickToolHUD::shared().show(icon, message); });

    SettingsContentRegistry::shared().registerSection(SettingsSectionAnchor::scratchpad,
                                                      ScratchpadViews::url(QStringLiteral("ScratchpadSettingsSection")));
    PanelContentSources::shared().provideToolStart(QStringLiteral("scratchpad"),
                                                   [] { ScratchpadService::shared().show(true); });
    FeatureServices::shared().bind(AppFeature::scratchpad, [] { ScratchpadService::shared().syncWithPreferences(); });
    SettingsBackup::addPreparation({[] { ScratchpadService::shared().prepareForSettingsBackup(); },
                                    [] { ScratchpadService::shared().prepareForSettingsRestore(); }});
    lifecycle.at(ShutdownStep::suspendScratchpad, [] {
        if (ScratchpadService* service = ScratchpadService::sharedIfMade())
            service->suspend();
    });
}
