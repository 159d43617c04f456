#include "shortcuts/ShortcutsPageProviders.h"

ShortcutsPageProviders& ShortcutsPageProviders::shared() {
    static ShortcutsPageProviders providers;
    return providers;
}
