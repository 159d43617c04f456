#pragma once

#include "core/localization/AppLanguage.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstddef>

// What all text catalogs together offer. A language can be chosen only when every catalog has its
// texts; until then its records fall back to English and no picker lists it.
namespace TextCatalogs {

bool haveLanguage(AppLanguage language);
// The languages with complete texts, in picker order.
QList<AppLanguage> selectableLanguages();

// One catalog seen field by field, for checks and tools that walk every catalog alike.
struct CatalogTexts {
    const char* folder; // under data/texts
    const char* type;
    std::size_t fieldCount;
    const char* (*fieldName)(std::size_t index);
    bool (*isFormat)(std::size_t index);
    bool (*isVerbatim)(std::size_t index);
    bool (*hasLanguage)(AppLanguage language);
    // The text the interface shows in `language` (English while the language is incomplete).
    QString (*text)(AppLanguage language, std::size_t index);
    // The text written in `language` so far; null while the field has no translation.
    QString (*translation)(AppLanguage language, std::size_t index);
};

// Every catalog, the central one first.
const QList<CatalogTexts>& all();

template <class Record>
CatalogTexts describe(const char* folder, const char* type) {
    return {folder,
            type,
            Record::fieldCount,
            [](std::size_t index) { return Record::fields()[index].name; },
            [](std::size_t index) { return Record::fields()[index].isFormat; },
            [](std::size_t index) { return Record::fields()[index].isVerbatim; },
            &Record::hasLanguage,
            [](AppLanguage language, std::size_t index) {
                return Record::forLanguage(language).*(Record::fields()[index].text);
            },
            [](AppLanguage language, std::size_t index) {
                return Record::translated(language).*(Record::fields()[index].text);
            }};
}

} // namespace TextCatalogs
