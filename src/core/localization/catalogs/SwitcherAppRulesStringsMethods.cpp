#include "core/localization/SwitcherAppRulesStrings.h"

#include "core/localization/catalogs/CatalogPick.h"

using R = SwitcherAppRulesStrings;
static_assert(R::Index::hidden - R::Index::showWithoutWindows == 2, "rules in case order");

QString SwitcherAppRulesStrings::ruleTitle(int rulePosition) const {
    return CatalogPick::inRun(*this, Index::showWithoutWindows, 3, rulePosition);
}
