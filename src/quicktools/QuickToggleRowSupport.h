#pragma once

#include "core/localization/AppLanguage.h"
#include "panelcontent/PanelRowContent.h"
#include "quicktools/QuickToggleAction.h"
#include "quicktools/QuickTogglesService.h"

#include <QtCore/QHash>
#include <optional>

// What each row of the quick toggles shows, from the run states and the desktop's state. Pure.
namespace QuickToggleRowSupport {

// The permission action of the empty-trash row: the desktop's automation settings.
inline const QString openAutomationSettings = QStringLiteral("openAutomationSettings");

struct States {
    QHash<QuickToggleAction, QuickTogglesService::RunState> runStates;
    // The colour scheme of the view that shows the row.
    bool viewIsDark = false;
    bool microphoneMuted = false;
    std::optional<bool> keyboardLightEnabled;
    bool hiddenFilesShown = false;
    bool desktopIconsShown = true;
    int ejectableVolumes = 0;
    QString microphoneShortcutHint;
};

PanelRowContent row(QuickToggleAction action, const States& states, AppLanguage language);
// The caption of a row that tells its run state: "Could not complete." after a failure, the
// missing permission while one is missing, else `idle`.
QString caption(std::optional<QuickTogglesService::RunState> state, const QString& idle, AppLanguage language);

} // namespace QuickToggleRowSupport
