#pragma once

#include "core/localization/AppLanguage.h"
#include "core/localization/Strings.h"

#include <QtCore/QLocale>

// The current interface language and the central texts in it. Interface code asks for s() each
// time it composes a text, so a change of language shows on the next redraw.
class L10n {
public:
    static L10n& shared();

    AppLanguage language() const { return m_language; }
    // The central text record of the current language.
    const Strings& s() const { return Strings::forLanguage(m_language); }
    // The locale of the current language's number style.
    QLocale locale() const { return AppLanguageSupport::formattingLocale(m_language); }

private:
    L10n() = default;

    AppLanguage m_language = AppLanguage::enUS;
};
