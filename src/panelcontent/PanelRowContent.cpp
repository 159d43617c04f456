#include "panelcontent/PanelRowContent.h"

QVariantMap PanelRowContent::toMap() const {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("caption"), caption},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("needsAttention"), needsAttention},
            {QStringLiteral("permissionTitle"), permissionTitle},
            {QStringLiteral("hasPermissionAction"), !permissionAction.isEmpty()},
            {QStringLiteral("accessoryTitle"), accessoryTitle},
            {QStringLiteral("accessorySymbol"), accessorySymbol},
            {QStringLiteral("hasAccessoryAction"), !accessoryAction.isEmpty()},
            {QStringLiteral("shortcutHint"), shortcutHint},
            {QStringLiteral("isToggle"), isToggle},
            {QStringLiteral("isOn"), isOn}};
}
