#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <optional>

// The interface languages, in the order every language picker lists them. Every text catalog has
// one record per language.
enum class AppLanguage {
    enUS,
    ptBR,
    tr,
    ru,
    es,
    sk,
    de,
    fr,
    it,
    ja,
    ko,
    uk,
    zhHans,
    zhTW,
    zhHK,
};

// How a language picks the form of a counted noun.
enum class CountAgreement {
    oneAndMany,    // one for 1, many for every other count
    byLastDigits,  // by the last one or two digits: one, few or many
    byWholeNumber, // one for 1, few for 2 to 4, many otherwise
};

// The form of a counted noun: the texts whose names end in Singular, Few and Plural.
enum class CountForm { one, few, many };

namespace AppLanguageSupport {

inline constexpr std::array allCases{
    AppLanguage::enUS, AppLanguage::ptBR, AppLanguage::tr, AppLanguage::ru,     AppLanguage::es,
    AppLanguage::sk,   AppLanguage::de,   AppLanguage::fr, AppLanguage::it,     AppLanguage::ja,
    AppLanguage::ko,   AppLanguage::uk,   AppLanguage::zhHans, AppLanguage::zhTW, AppLanguage::zhHK,
};

// The identifier stored under "appLanguage" ("en-US", "pt-BR", "tr" ... "zh-Hans", "zh-TW").
QString rawValue(AppLanguage language);
// The language whose identifier is exactly `text` (case-sensitive); nothing otherwise.
std::optional<AppLanguage> fromRaw(const QString& text);
// The name the language is offered under, in the language itself; the same in every interface
// language.
QString displayName(AppLanguage language);
CountAgreement countAgreement(AppLanguage language);
// The form a count takes under `agreement`; a negative count takes the form of its magnitude.
CountForm countForm(CountAgreement agreement, qint64 count);

// The language chosen from the system's preferred languages, most preferred first. Only the first
// entry counts; English when nothing matches or the list is empty.
AppLanguage systemDefault(const QStringList& preferredLanguages);
// The user's preferred interface languages as the desktop gives them (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), read anew on every call.
QStringList systemPreferredLanguages();

} // namespace AppLanguageSupport
