#pragma once

#include "core/localization/AppLanguage.h"
#include "core/localization/FormattingLocale.h"
#include "core/localization/Strings.h"

#include <QtCore/QLocale>
#include <QtCore/QObject>

namespace platform {
class UserDefaults;
}

// The interface language in force and the central texts in it. Nothing here keeps a text: interface
// code asks for s() (or a feature catalog of language()) each time it composes a text, and redraws
// on languageChanged, so a change of language shows everywhere at once.
class L10n : public QObject {
    Q_OBJECT
    // The identifier of the language in force ("en-US"), for views that bind to it.
    Q_PROPERTY(QString languageIdentifier READ languageIdentifier NOTIFY languageChanged)

public:
    // The holder over the settings of the shared platform and the desktop's preferred languages,
    // made on first use.
    static L10n& shared();

    // Starts with the language stored under "appLanguage" when it is one of the languages with
    // texts, else with the choice from `preferredLanguages` (most preferred first). That first
    // choice is not stored: until the user picks a language, every launch chooses again.
    L10n(platform::UserDefaults& defaults, const QStringList& preferredLanguages, QObject* parent = nullptr);

    AppLanguage language() const { return m_language; }
    QString languageIdentifier() const { return AppLanguageSupport::rawValue(m_language); }

    // The user's pick: stores the identifier under "appLanguage" and tells every observer, also
    // when the language is already in force. A language whose texts are not complete in every
    // catalog is refused (false, nothing changes).
    bool setLanguage(AppLanguage language);

    // The central text record of the current language.
    const Strings& s() const { return Strings::forLanguage(m_language); }
    // The locale of dates, times and numbers: the language's words with the system's regional
    // settings.
    FormattingLocale formattingLocale(const FormattingLocale::System& system = FormattingLocale::System::current()) const;
    // The Qt locale of the same, for numbers in texts.
    QLocale locale() const { return formattingLocale().numberLocale(); }

    // The language shown when `preferredLanguages` decide: their choice, or English while that
    // language has no complete texts.
    static AppLanguage systemLanguage(const QStringList& preferredLanguages);

Q_SIGNALS:
    void languageChanged();

private:
    // Without `defaults`, the settings of the platform in use at each read and write.
    L10n(platform::UserDefaults* defaults, const QStringList& preferredLanguages, QObject* parent = nullptr);
    platform::UserDefaults& defaults() const;

    platform::UserDefaults* m_defaults;
    AppLanguage m_language = AppLanguage::enUS;
};
