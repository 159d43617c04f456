#include "core/localization/AlertSoundStrings.h"

#include "core/localization/AlertSoundNames.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace AlertSoundStrings {

namespace {

icu::UnicodeString unicode(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

} // namespace

QString displayName(const QString& systemName, AppLanguage language) {
    const AlertSoundNames& names = AlertSoundNames::forLanguage(language);
    for (const AlertSoundNames::Field& field : AlertSoundNames::fields()) {
        if (QLatin1String(field.name) == systemName)
            return names.*(field.text);
    }
    return systemName;
}

QStringList sortedNames(const QStringList& systemNames, AppLanguage language) {
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray tag = AppLanguageSupport::rawValue(language).toLatin1();
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale::forLanguageTag(tag.constData(), status), status));
    QStringList sorted = systemNames;
    if (U_FAILURE(status) || !collator)
        collator.reset();
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
        const QString shownA = displayName(a, language);
        const QString shownB = displayName(b, language);
        int order = 0;
        if (collator) {
            UErrorCode compareStatus = U_ZERO_ERROR;
            order = collator->compare(unicode(shownA), unicode(shownB), compareStatus);
        } else {
            order = QString::compare(shownA, shownB);
        }
        if (order != 0)
            return order < 0;
        return a != b && a < b;
    });
    return sorted;
}

} // namespace AlertSoundStrings
