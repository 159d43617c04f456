#include "core/localization/L10n.h"

#include "core/localization/TextCatalogs.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"

L10n& L10n::shared() {
    static L10n instance(nullptr, AppLanguageSupport::systemPreferredLanguages());
    return instance;
}

L10n::L10n(platform::UserDefaults& defaults, const QStringList& preferredLanguages, QObject* parent)
    : L10n(&defaults, preferredLanguages, parent) {}

L10n::L10n(platform::UserDefaults* defaults, const QStringList& preferredLanguages, QObject* parent)
    : QObject(parent), m_defaults(defaults) {
    const std::optional<QString> stored = this->defaults().stringValue(DefaultsKey::language);
    const std::optional<AppLanguage> picked = stored ? AppLanguageSupport::fromRaw(*stored) : std::nullopt;
    // A stored language without complete texts (from a backup of a newer version, say) is left
    // stored but not shown.
    m_language = picked && TextCatalogs::haveLanguage(*picked) ? *picked : systemLanguage(preferredLanguages);
}

bool L10n::setLanguage(AppLanguage language) {
    if (!TextCatalogs::haveLanguage(language))
        return false;
    m_language = language;
    defaults().setValue(DefaultsKey::language, AppLanguageSupport::rawValue(language));
    Q_EMIT languageChanged();
    return true;
}

platform::UserDefaults& L10n::defaults() const {
    return m_defaults ? *m_defaults : platform::Platform::shared().userDefaults();
}

FormattingLocale L10n::formattingLocale(const FormattingLocale::System& system) const {
    return FormattingLocale(m_language, system);
}

AppLanguage L10n::systemLanguage(const QStringList& preferredLanguages) {
    const AppLanguage chosen = AppLanguageSupport::systemDefault(preferredLanguages);
    return TextCatalogs::haveLanguage(chosen) ? chosen : AppLanguage::enUS;
}
