#include "quicktools/QuickToggleAction.h"

QString rawValue(QuickToggleAction action) {
    switch (action) {
    case QuickToggleAction::darkMode:
        return QStringLiteral("darkMode");
    case QuickToggleAction::keyboardLight:
        return QStringLiteral("keyboardLight");
    case QuickToggleAction::micMute:
        return QStringLiteral("micMute");
    case QuickToggleAction::emptyTrash:
        return QStringLiteral("emptyTrash");
    case QuickToggleAction::ejectDisks:
        return QStringLiteral("ejectDisks");
    case QuickToggleAction::hiddenFiles:
        return QStringLiteral("hiddenFiles");
    case QuickToggleAction::desktopIcons:
        return QStringLiteral("desktopIcons");
    case QuickToggleAction::lockScreen:
        return QStringLiteral("lockScreen");
    case QuickToggleAction::displayOff:
        return QStringLiteral("displayOff");
    case QuickToggleAction::screenSaver:
        return QStringLiteral("screenSaver");
    }
    return {};
}

std::optional<QuickToggleAction> quickToggleActionFromRaw(const QString& raw) {
    for (QuickToggleAction action : allQuickToggleActions) {
        if (rawValue(action) == raw)
            return action;
    }
    return std::nullopt;
}

AppFeature feature(QuickToggleAction action) {
    return action == QuickToggleAction::micMute ? AppFeature::micMute : AppFeature::quickToggles;
}
