#include "core/localization/WhatsAppDownloadStrings.h"

#include "core/localization/catalogs/CatalogPick.h"

using R = WhatsAppDownloadStrings;
static_assert(R::Index::other - R::Index::image == 5, "categories in case order");

QString WhatsAppDownloadStrings::categoryName(int categoryPosition) const {
    return CatalogPick::inRun(*this, Index::image, 6, categoryPosition);
}
