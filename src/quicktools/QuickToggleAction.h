#pragma once

#include "core/features/AppFeature.h"

#include <QtCore/QString>
#include <array>
#include <optional>

// The one-click system actions and switches, in their default order. A case's raw value is its
// name.
enum class QuickToggleAction {
    darkMode,
    keyboardLight,
    micMute,
    emptyTrash,
    ejectDisks,
    hiddenFiles,
    desktopIcons,
    lockScreen,
    displayOff,
    screenSaver,
};

inline constexpr std::array<QuickToggleAction, 10> allQuickToggleActions = {
    QuickToggleAction::darkMode,     QuickToggleAction::keyboardLight, QuickToggleAction::micMute,
    QuickToggleAction::emptyTrash,   QuickToggleAction::ejectDisks,    QuickToggleAction::hiddenFiles,
    QuickToggleAction::desktopIcons, QuickToggleAction::lockScreen,    QuickToggleAction::displayOff,
    QuickToggleAction::screenSaver,
};

QString rawValue(QuickToggleAction action);
// The action with exactly that raw value (case-sensitive).
std::optional<QuickToggleAction> quickToggleActionFromRaw(const QString& raw);
// The feature that offers the action: the microphone mute for its own switch, the quick toggles
// for every other one.
AppFeature feature(QuickToggleAction action);
