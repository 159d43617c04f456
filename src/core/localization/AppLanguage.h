#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <array>
#include <optional>

// The interface languages. Every text catalog has one record per language.
enum class AppLanguage {
    enUS,
    ptBR,
};

namespace AppLanguageSupport {

inline constexpr std::array allCases{AppLanguage::enUS, AppLanguage::ptBR};

// The identifier stored under "appLanguage" ("en-US", "pt-BR").
QString rawValue(AppLanguage language);
// The language whose identifier is exactly `text` (case-sensitive); nothing otherwise.
std::optional<AppLanguage> fromRaw(const QString& text);
// The locale whose number style the language's texts use.
QLocale formattingLocale(AppLanguage language);

} // namespace AppLanguageSupport
