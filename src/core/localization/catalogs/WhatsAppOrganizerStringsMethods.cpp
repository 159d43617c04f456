#include "core/localization/WhatsAppOrganizerStrings.h"

#include "core/localization/catalogs/CatalogPick.h"

using R = WhatsAppOrganizerStrings;
static_assert(R::Index::byMonth - R::Index::flat == 2, "layouts in case order");
static_assert(R::Index::replaceExisting - R::Index::trashDuplicate == 2, "duplicate actions in case order");

QString WhatsAppOrganizerStrings::layoutTitle(int layoutPosition) const {
    return CatalogPick::inRun(*this, Index::flat, 3, layoutPosition);
}
QString WhatsAppOrganizerStrings::duplicateActionTitle(int actionPosition) const {
    return CatalogPick::inRun(*this, Index::trashDuplicate, 3, actionPosition);
}
