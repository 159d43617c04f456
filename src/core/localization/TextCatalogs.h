#pragma once

#include "core/localization/AppLanguage.h"

#include <QtCore/QList>

// What all text catalogs together offer. A language can be chosen only when every catalog has its
// texts; until then its records fall back to English and no picker lists it.
namespace TextCatalogs {

bool haveLanguage(AppLanguage language);
// The languages with complete texts, in picker order.
QList<AppLanguage> selectableLanguages();

} // namespace TextCatalogs
