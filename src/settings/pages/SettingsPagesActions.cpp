#include "settings/pages/SettingsPagesActions.h"

SettingsPagesActions& SettingsPagesActions::shared() {
    static SettingsPagesActions actions;
    return actions;
}
