#include "core/localization/L10n.h"

L10n& L10n::shared() {
    static L10n instance;
    return instance;
}
