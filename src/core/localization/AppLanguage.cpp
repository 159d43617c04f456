#include "core/localization/AppLanguage.h"

namespace AppLanguageSupport {

QString rawValue(AppLanguage language) {
    switch (language) {
    case AppLanguage::enUS:
        return QStringLiteral("en-US");
    case AppLanguage::ptBR:
        return QStringLiteral("pt-BR");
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

QLocale formattingLocale(AppLanguage language) {
    switch (language) {
    case AppLanguage::enUS:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    case AppLanguage::ptBR:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
    return QLocale::c();
}

} // namespace AppLanguageSupport
