#include "core/localization/AppLanguage.h"

#include <QtCore/QLocale>

namespace AppLanguageSupport {

QString rawValue(AppLanguage language) {
    switch (language) {
    case AppLanguage::enUS:
        return QStringLiteral("en-US");
    case AppLanguage::ptBR:
        return QStringLiteral("pt-BR");
    case AppLanguage::tr:
        return QStringLiteral("tr");
    case AppLanguage::ru:
        return QStringLiteral("ru");
    case AppLanguage::es:
        return QStringLiteral("es");
    case AppLanguage::sk:
        return QStringLiteral("sk");
    case AppLanguage::de:
        return QStringLiteral("de");
    case AppLanguage::fr:
        return QStringLiteral("fr");
    case AppLanguage::it:
        return QStringLiteral("it");
    case AppLanguage::ja:
        return QStringLiteral("ja");
    case AppLanguage::ko:
        return QStringLiteral("ko");
    case AppLanguage::uk:
        return QStringLiteral("uk");
    case AppLanguage::zhHans:
        return QStringLiteral("zh-Hans");
    case AppLanguage::zhTW:
        return QStringLiteral("zh-TW");
    case AppLanguage::zhHK:
        return QStringLiteral("zh-HK");
    }
    return {};
}

std::optional<AppLanguage> fromRaw(const QString& text) {
    for (AppLanguage language : allCases) {
        if (rawValue(language) == text)
            return language;
    }
    return std::nullopt;
}

QString displayName(AppLanguage language) {
    switch (language) {
    case AppLanguage::enUS:
        return QStringLiteral("English (US)");
    case AppLanguage::ptBR:
        return QStringLiteral("Português (Brasil)");
    case AppLanguage::tr:
        return QStringLiteral("Türkçe");
    case AppLanguage::ru:
        return QStringLiteral("Русский");
    case AppLanguage::es:
        return QStringLiteral("Español");
    case AppLanguage::sk:
        return QStringLiteral("Slovenčina");
    case AppLanguage::de:
        return QStringLiteral("Deutsch");
    case AppLanguage::fr:
        return QStringLiteral("Français");
    case AppLanguage::it:
        return QStringLiteral("Italiano");
    case AppLanguage::ja:
        return QStringLiteral("日本語");
    case AppLanguage::ko:
        return QStringLiteral("한국어");
    case AppLanguage::uk:
        return QStringLiteral("Українська");
    case AppLanguage::zhHans:
        return QStringLiteral("简体中文");
    case AppLanguage::zhTW:
        return QStringLiteral("繁體中文（台灣）");
    case AppLanguage::zhHK:
        return QStringLiteral("繁體中文（香港）");
    }
    return {};
}

CountAgreement countAgreement(AppLanguage language) {
    switch (language) {
    case AppLanguage::ru:
    case AppLanguage::uk:
        return CountAgreement::byLastDigits;
    case AppLanguage::sk:
        return CountAgreement::byWholeNumber;
    default:
        return CountAgreement::oneAndMany;
    }
}

CountForm countForm(CountAgreement agreement, qint64 count) {
    // The magnitude as unsigned, so that the most negative count has one too.
    const quint64 n = count < 0 ? quint64(0) - quint64(count) : quint64(count);
    switch (agreement) {
    case CountAgreement::oneAndMany:
        return n == 1 ? CountForm::one : CountForm::many;
    case CountAgreement::byLastDigits:
        if (n % 100 >= 11 && n % 100 <= 14)
            return CountForm::many;
        if (n % 10 == 1)
            return CountForm::one;
        if (n % 10 >= 2 && n % 10 <= 4)
            return CountForm::few;
        return CountForm::many;
    case CountAgreement::byWholeNumber:
        if (n == 1)
            return CountForm::one;
        if (n >= 2 && n <= 4)
            return CountForm::few;
        return CountForm::many;
    }
    return CountForm::many;
}

AppLanguage systemDefault(const QStringList& preferredLanguages) {
    const QString first = preferredLanguages.isEmpty() ? QStringLiteral("en") : preferredLanguages.first();
    // Traditional Chinese is told apart on the lower-cased identifier; everything else by a plain
    // prefix of the identifier as given.
    const QString lower = first.toLower();
    if (lower.startsWith(QLatin1String("zh-hk")) || lower.startsWith(QLatin1String("zh-hant-hk")))
        return AppLanguage::zhHK;
    if (lower.startsWith(QLatin1String("zh-tw")) || lower.startsWith(QLatin1String("zh-hant-tw")))
        return AppLanguage::zhTW;
    if (lower.startsWith(QLatin1String("zh-hant")))
        return AppLanguage::zhTW;

    static const std::pair<const char*, AppLanguage> prefixes[] = {
        {"pt", AppLanguage::ptBR}, {"tr", AppLanguage::tr}, {"ru", AppLanguage::ru}, {"es", AppLanguage::es},
        {"sk", AppLanguage::sk},   {"de", AppLanguage::de}, {"fr", AppLanguage::fr}, {"it", AppLanguage::it},
        {"ja", AppLanguage::ja},   {"ko", AppLanguage::ko}, {"uk", AppLanguage::uk}, {"zh", AppLanguage::zhHans},
    };
    for (const auto& [prefix, language] : prefixes) {
        if (first.startsWith(QLatin1String(prefix)))
            return language;
    }
    return AppLanguage::enUS;
}

QStringList systemPreferredLanguages() { return QLocale::system().uiLanguages(); }

} // namespace AppLanguageSupport
