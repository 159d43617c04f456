#include "core/localization/AppLanguage.h"

#include <gtest/gtest.h>
#include <memory>
#include <unicode/locid.h>
#include <unicode/plurrule.h>

TEST(AppLanguage, FifteenLanguagesInPickerOrderWithIdentifiersAndNativeNames) {
    const struct {
        AppLanguage language;
        const char* identifier;
        QString name;
        CountAgreement agreement;
    } table[] = {
        {AppLanguage::enUS, "en-US", QStringLiteral("English (US)"), CountAgreement::oneAndMany},
        {AppLanguage::ptBR, "pt-BR", QStringLiteral("Português (Brasil)"), CountAgreement::oneAndMany},
        {AppLanguage::tr, "tr", QStringLiteral("Türkçe"), CountAgreement::oneAndMany},
        {AppLanguage::ru, "ru", QStringLiteral("Русский"), CountAgreement::byLastDigits},
        {AppLanguage::es, "es", QStringLiteral("Español"), CountAgreement::oneAndMany},
        {AppLanguage::sk, "sk", QStringLiteral("Slovenčina"), CountAgreement::byWholeNumber},
        {AppLanguage::de, "de", QStringLiteral("Deutsch"), CountAgreement::oneAndMany},
        {AppLanguage::fr, "fr", QStringLiteral("Français"), CountAgreement::oneAndMany},
        {AppLanguage::it, "it", QStringLiteral("Italiano"), CountAgreement::oneAndMany},
        {AppLanguage::ja, "ja", QStringLiteral("日本語"), CountAgreement::oneAndMany},
        {AppLanguage::ko, "ko", QStringLiteral("한국어"), CountAgreement::oneAndMany},
        {AppLanguage::uk, "uk", QStringLiteral("Українська"), CountAgreement::byLastDigits},
        {AppLanguage::zhHans, "zh-Hans", QStringLiteral("简体中文"), CountAgreement::oneAndMany},
        {AppLanguage::zhTW, "zh-TW", QStringLiteral("繁體中文（台灣）"), CountAgreement::oneAndMany},
        {AppLanguage::zhHK, "zh-HK", QStringLiteral("繁體中文（香港）"), CountAgreement::oneAndMany},
    };
    ASSERT_EQ(AppLanguageSupport::allCases.size(), std::size(table));
    for (size_t i = 0; i < std::size(table); ++i) {
        const auto& row = table[i];
        EXPECT_EQ(AppLanguageSupport::allCases[i], row.language) << row.identifier;
        EXPECT_EQ(AppLanguageSupport::rawValue(row.language), QLatin1String(row.identifier));
        EXPECT_EQ(AppLanguageSupport::fromRaw(QLatin1String(row.identifier)), row.language);
        EXPECT_EQ(AppLanguageSupport::displayName(row.language), row.name);
        EXPECT_EQ(AppLanguageSupport::countAgreement(row.language), row.agreement) << row.identifier;
    }
    // Exact, case-sensitive identifiers only.
    for (const char* other : {"pt-br", "EN-US", "en", "zh", "zh-Hant", "zh-hans", "pt-BR ", ""})
        EXPECT_FALSE(AppLanguageSupport::fromRaw(QString::fromLatin1(other))) << other;
}

TEST(AppLanguage, CountFormsOfTheThreeFamilies) {
    using enum CountForm;
    const struct {
        CountAgreement agreement;
        std::vector<qint64> counts;
        CountForm form;
    } table[] = {
        {CountAgreement::oneAndMany, {1, -1}, one},
        {CountAgreement::oneAndMany, {0, 2, 5, 21, -2}, many},
        {CountAgreement::byLastDigits, {1, 21, 101, -21}, one},
        {CountAgreement::byLastDigits, {2, 3, 4, 22, 104}, few},
        {CountAgreement::byLastDigits, {0, 5, 11, 12, 14, 20, 25, 111, 112}, many},
        {CountAgreement::byWholeNumber, {1}, one},
        {CountAgreement::byWholeNumber, {2, 3, 4, -4}, few},
        {CountAgreement::byWholeNumber, {0, 5, 21, 22}, many},
    };
    for (const auto& row : table) {
        for (qint64 count : row.counts)
            EXPECT_EQ(AppLanguageSupport::countForm(row.agreement, count), row.form) << int(row.agreement) << " " << count;
    }
    EXPECT_EQ(AppLanguageSupport::countForm(CountAgreement::byLastDigits, std::numeric_limits<qint64>::min()), many);
}

namespace {

// ICU's plural category for a whole number, folded into our three forms ("other" and "many" are
// the many form; "zero" and "two" have no form of ours).
std::optional<CountForm> cldrForm(const icu::PluralRules& rules, int count) {
    std::string keyword;
    rules.select(int32_t(count)).toUTF8String(keyword);
    if (keyword == "one")
        return CountForm::one;
    if (keyword == "few")
        return CountForm::few;
    if (keyword == "many" || keyword == "other")
        return CountForm::many;
    return std::nullopt;
}

} // namespace

// The families are the Part's own rules, not CLDR's. Where a language's CLDR rule for whole numbers
// is the same, every CLDR sample number agrees; the others differ on purpose and on known counts.
TEST(AppLanguage, CountFamiliesAgainstCldrSampleNumbers) {
    const struct {
        AppLanguage language;
        std::optional<int> disagreesAt; // a count where CLDR picks another form; none: all agree
    } table[] = {
        {AppLanguage::enUS, std::nullopt}, {AppLanguage::tr, std::nullopt}, {AppLanguage::ru, std::nullopt},
        {AppLanguage::es, std::nullopt},   {AppLanguage::sk, std::nullopt}, {AppLanguage::de, std::nullopt},
        {AppLanguage::it, std::nullopt},   {AppLanguage::uk, std::nullopt},
        {AppLanguage::ptBR, 0}, // CLDR: 0 is "one" in Portuguese
        {AppLanguage::fr, 0},   // and in French
        {AppLanguage::ja, 1},   // CLDR has no singular in Japanese, Korean and Chinese
        {AppLanguage::ko, 1},   {AppLanguage::zhHans, 1}, {AppLanguage::zhTW, 1}, {AppLanguage::zhHK, 1},
    };
    for (const auto& row : table) {
        const std::string tag = AppLanguageSupport::rawValue(row.language).toStdString();
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(icu::Locale::forLanguageTag(tag, status), status));
        ASSERT_TRUE(U_SUCCESS(status)) << tag;
        const CountAgreement agreement = AppLanguageSupport::countAgreement(row.language);

        std::vector<int> samples;
        std::unique_ptr<icu::StringEnumeration> keywords(rules->getKeywords(status));
        while (const icu::UnicodeString* keyword = keywords->snext(status)) {
            double values[64];
            const int32_t n = rules->getSamples(*keyword, values, 64, status);
            for (int32_t i = 0; i < n; ++i) {
                if (values[i] == double(int(values[i])))
                    samples.push_back(int(values[i]));
            }
        }
        ASSERT_FALSE(samples.empty()) << tag;
        if (!row.disagreesAt) {
            for (int count : samples)
                EXPECT_EQ(cldrForm(*rules, count), AppLanguageSupport::countForm(agreement, count)) << tag << " " << count;
        } else {
            EXPECT_NE(cldrForm(*rules, *row.disagreesAt), AppLanguageSupport::countForm(agreement, *row.disagreesAt)) << tag;
        }
    }
}

TEST(AppLanguage, SystemChoiceTakesTheFirstPreferredLanguage) {
    const struct {
        QStringList preferred;
        AppLanguage expected;
    } table[] = {
        {{"pt-PT"}, AppLanguage::ptBR},
        {{"pt"}, AppLanguage::ptBR},
        {{"pt-BR", "en-US"}, AppLanguage::ptBR},
        {{"es-419"}, AppLanguage::es},
        {{"es-MX"}, AppLanguage::es},
        {{"fr-CA"}, AppLanguage::fr},
        {{"en-GB"}, AppLanguage::enUS},
        {{"zh-Hant-TW"}, AppLanguage::zhTW},
        {{"zh-Hant-HK"}, AppLanguage::zhHK},
        {{"zh-HK"}, AppLanguage::zhHK},
        {{"zh-TW"}, AppLanguage::zhTW},
        {{"zh-Hant-MO"}, AppLanguage::zhTW},
        {{"zh-Hant"}, AppLanguage::zhTW},
        {{"ZH-HANT-hk"}, AppLanguage::zhHK},
        {{"zh-Hans-CN"}, AppLanguage::zhHans},
        {{"zh-Hans-HK"}, AppLanguage::zhHans},
        {{"zh-CN"}, AppLanguage::zhHans},
        {{"zh"}, AppLanguage::zhHans},
        {{"uk-UA"}, AppLanguage::uk},
        {{"sk-SK"}, AppLanguage::sk},
        {{"nl-NL", "de-DE"}, AppLanguage::enUS}, // only the first entry counts
        {{}, AppLanguage::enUS},
        {{"C"}, AppLanguage::enUS},
        // A plain prefix of the identifier as given: no separator needed, no case folding.
        {{"trk"}, AppLanguage::tr},
        {{"PT-br"}, AppLanguage::enUS},
    };
    for (const auto& row : table)
        EXPECT_EQ(AppLanguageSupport::systemDefault(row.preferred), row.expected) << row.preferred.join(u',').toStdString();
}
