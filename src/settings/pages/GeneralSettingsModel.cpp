#include "settings/pages/GeneralSettingsModel.h"

#include "app/look/AppAppearanceController.h"
#include "core/features/AppFeature.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextCatalogs.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeHotkey.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"
#include "settings/SettingsContentRegistry.h"
#include "settings/SettingsPageFrameSupport.h"
#include "settings/SettingsRouter.h"
#include "settings/pages/SettingsPagesActions.h"
#include "shortcuts/ShortcutsViews.h"

#include <QtCore/QPointer>
#include <QtCore/QThreadPool>

namespace {

GeneralSettingsModel::Services sharedServices() {
    platform::Platform& platform = platform::Platform::shared();
    return {platform.userDefaults(),
            L10n::shared(),
            AppAppearanceController::shared(),
            SettingsRouter::shared(),
            &KeepAwakeHotkey::shared(),
            [] { return LaunchAtLogin::isEnabled(); },
            [](bool enabled) { return LaunchAtLogin::setEnabled(enabled); },
            [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); },
            [](FeedbackKind kind) {
                if (SettingsPagesActions::shared().openFeedback)
                    SettingsPagesActions::shared().openFeedback(kind);
            }};
}

} // namespace

GeneralSettingsModel::GeneralSettingsModel(QObject* parent) : GeneralSettingsModel(sharedServices(), parent) {}

GeneralSettingsModel::GeneralSettingsModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      m_launchAtLogin(m_services.defaults.boolValue(DefaultsKey::launchAtLoginWanted)) {
    connect(&m_services.l10n, &L10n::languageChanged, this, &GeneralSettingsModel::textsChanged);
    connect(&m_services.l10n, &L10n::languageChanged, this, &GeneralSettingsModel::toolChanged);
    connect(&m_services.appearance, &AppAppearanceController::choicesChanged, this,
            &GeneralSettingsModel::appearanceChanged);
    connect(&m_services.router, &SettingsRouter::destinationChanged, this, &GeneralSettingsModel::toolChanged);
    connect(&m_services.defaults, &platform::UserDefaults::valuesChanged, this, [this](const QStringList& keys) {
        if (keys.contains(DefaultsKey::hotkeyEnabled) || keys.contains(availabilityKey(AppFeature::keepAwake)))
            Q_EMIT shortcutChanged();
    });
    if (m_services.hotkeys)
        connect(m_services.hotkeys, &KeepAwakeHotkey::registrationFailedChanged, this,
                &GeneralSettingsModel::shortcutChanged);
}

namespace {
const GeneralSettingsStrings& generalTexts(const L10n& l10n) { return FeatureStrings::generalSettings(l10n.language()); }
const FeedbackStrings& feedbackTexts(const L10n& l10n) { return FeatureStrings::feedback(l10n.language()); }
} // namespace

QString GeneralSettingsModel::launchAtLoginTitle() const { return m_services.l10n.s().launchAtLogin; }
QString GeneralSettingsModel::launchAtLoginCaption() const { return generalTexts(m_services.l10n).launchAtLoginCaption; }
QString GeneralSettingsModel::languageTitle() const { return m_services.l10n.s().languageLabel; }

QStringList GeneralSettingsModel::languageNames() const {
    QStringList names;
    for (const AppLanguage language : TextCatalogs::selectableLanguages())
        names.append(AppLanguageSupport::displayName(language));
    return names;
}

int GeneralSettingsModel::languageIndex() const {
    return int(TextCatalogs::selectableLanguages().indexOf(m_services.l10n.language()));
}

QString GeneralSettingsModel::appearanceTitle() const {
    return FeatureStrings::appearance(m_services.l10n.language()).label;
}
QString GeneralSettingsModel::appearanceCaption() const { return generalTexts(m_services.l10n).appearanceCaption; }
QVariantList GeneralSettingsModel::appearanceChoices() const { return m_services.appearance.choices(); }

bool GeneralSettingsModel::showsShortcutCard() const { return isAvailable(AppFeature::keepAwake, m_services.defaults); }
QString GeneralSettingsModel::shortcutCardTitle() const { return m_services.l10n.s().globalHotkeySection; }
QString GeneralSettingsModel::hotkeyTitle() const { return m_services.l10n.s().hotkeyToggle; }
QString GeneralSettingsModel::hotkeyCaption() const { return m_services.l10n.s().hotkeyCaption; }
bool GeneralSettingsModel::hotkeyEnabled() const { return m_services.defaults.boolValue(DefaultsKey::hotkeyEnabled); }

bool GeneralSettingsModel::showsShortcutUnavailable() const {
    return hotkeyEnabled() && m_services.hotkeys && m_services.hotkeys->registrationFailed();
}

QString GeneralSettingsModel::shortcutUnavailableText() const { return m_services.l10n.s().shortcutUnavailable; }
QUrl GeneralSettingsModel::shortcutRecorderView() const {
    return ShortcutsViews::url(QStringLiteral("KeepAwakeShortcutRow"));
}
QString GeneralSettingsModel::feedbackTitle() const { return feedbackTexts(m_services.l10n).sectionTitle; }
QString GeneralSettingsModel::feedbackCaption() const { return feedbackTexts(m_services.l10n).sectionCaption; }
QString GeneralSettingsModel::feedbackButton() const { return feedbackTexts(m_services.l10n).openButton; }

namespace {
std::optional<SettingsSectionAnchor> toolOf(const FeatureSettingsDestination& destination) {
    if (destination.page != SettingsPage::general || !destination.sectionAnchor ||
        !SettingsPageFrameSupport::isGeneralToolAnchor(*destination.sectionAnchor))
        return std::nullopt;
    return destination.sectionAnchor;
}
} // namespace

QString GeneralSettingsModel::toolAnchor() const {
    const auto tool = toolOf(m_services.router.destination());
    return tool ? rawValue(*tool) : QString();
}

QString GeneralSettingsModel::toolTitle() const {
    const auto tool = toolOf(m_services.router.destination());
    if (!tool)
        return {};
    switch (*tool) {
    case SettingsSectionAnchor::panelConfiguration:
        return m_services.l10n.s().menuBarSection;
    case SettingsSectionAnchor::audioPriority:
        return m_services.l10n.s().audioPrioritySection;
    case SettingsSectionAnchor::soundOutputSwitcher:
        return m_services.l10n.s().soundOutputSwitcherTitle;
    default:
        return {};
    }
}

QUrl GeneralSettingsModel::toolView() const {
    const auto tool = toolOf(m_services.router.destination());
    return tool ? SettingsContentRegistry::shared().sectionView(*tool).value_or(QUrl()) : QUrl();
}

void GeneralSettingsModel::setShownLaunchAtLogin(bool on) {
    if (on == m_launchAtLogin)
        return;
    m_launchAtLogin = on;
    Q_EMIT launchAtLoginChanged();
}

void GeneralSettingsModel::setLaunchAtLogin(bool enabled) {
    ++m_loginQuery;
    setShownLaunchAtLogin(enabled);
    const auto result = m_services.setLaunchAtLoginEnabled(enabled);
    if (result) {
        m_loginError.clear();
    } else {
        m_loginError = LaunchAtLogin::localizedDescription(result.error());
        m_launchAtLogin = m_services.isLaunchAtLoginEnabled();
    }
    Q_EMIT launchAtLoginChanged();
}

void GeneralSettingsModel::refreshLaunchAtLogin() {
    const quint64 query = ++m_loginQuery;
    QPointer<GeneralSettingsModel> self(this);
    m_services.runInBackground([self, query, read = m_services.isLaunchAtLoginEnabled] {
        const bool enabled = read();
        platform::MainQueue::post([self, query, enabled] {
            if (self && self->m_loginQuery == query)
                self->setShownLaunchAtLogin(enabled);
        });
    });
}

void GeneralSettingsModel::chooseLanguage(int index) {
    const QList<AppLanguage> languages = TextCatalogs::selectableLanguages();
    if (index < 0 || index >= languages.size() || languages[index] == m_services.l10n.language())
        return;
    m_services.l10n.setLanguage(languages[index]);
}

void GeneralSettingsModel::chooseAppearance(const QString& option) {
    const auto choice = AppAppearanceSupport::fromRaw(option);
    if (choice)
        m_services.appearance.setAppearance(*choice);
}

void GeneralSettingsModel::setHotkeyEnabled(bool enabled) {
    if (enabled == hotkeyEnabled())
        return;
    m_services.defaults.setValue(DefaultsKey::hotkeyEnabled, enabled);
    if (m_services.hotkeys)
        m_services.hotkeys->setEnabled(enabled);
    Q_EMIT shortcutChanged();
}

void GeneralSettingsModel::shortcutRecorded() {
    if (m_services.hotkeys)
        m_services.hotkeys->syncWithPreferences();
}

void GeneralSettingsModel::openFeedback() {
    if (m_services.openFeedback)
        m_services.openFeedback(FeedbackKind::bug);
}
