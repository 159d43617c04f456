#include "shortcuts/ShortcutsSettingsModel.h"

#include "core/features/FeatureRuntime.h"
#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "settings/SettingsRouter.h"
#include "shortcuts/ShortcutEntryModel.h"
#include "shortcuts/SystemShortcutTakeover.h"

namespace {
const QString keyboardSymbol = QStringLiteral("keyboard");
const QString keyboardBrightnessSwitch = QStringLiteral("keyboardBrightness");
const QString displayBrightnessSwitch = QStringLiteral("displayBrightness");

bool allKeyboardBrightness(const QList<GlobalShortcutRole>& roles) {
    if (roles.isEmpty())
        return false;
    for (GlobalShortcutRole role : roles) {
        if (!role.isKeyboardBrightness())
            return false;
    }
    return true;
}

bool noKeyboardBrightness(const QList<GlobalShortcutRole>& roles) {
    for (GlobalShortcutRole role : roles) {
        if (role.isKeyboardBrightness())
            return false;
    }
    return true;
}
} // namespace

ShortcutsSettingsModel::ShortcutsSettingsModel(QObject* parent)
    : ShortcutsSettingsModel(
          Services{platform::Platform::shared().userDefaults(), FeatureRuntime::shared(), L10n::shared(),
                   SettingsRouter::shared(),
                   ShortcutPreferenceRowModel::Services{&platform::Platform::shared().userDefaults(),
                                                        &SystemShortcutTakeover::shared(),
                                                        &platform::Platform::shared().systemKeybindings(),
                                                        &L10n::shared()},
                   ShortcutsPageProviders::shared()},
          parent) {}

ShortcutsSettingsModel::ShortcutsSettingsModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    // The screen-capture entry starts open.
    m_expanded[FeatureGroup::tools].insert(AppFeature::screenshot);
    connect(&m_services.l10n, &L10n::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        refresh();
    });
    connect(&m_services.features, &FeatureRuntime::revisionChanged, this, &ShortcutsSettingsModel::refresh);
    connect(&m_services.defaults, &platform::UserDefaults::valuesChanged, this, &ShortcutsSettingsModel::refresh);
    connect(&m_services.router, &SettingsRouter::requestIDChanged, this,
            &ShortcutsSettingsModel::revealKeyboardBrightnessShortcuts);
    connect(&m_services.providers, &ShortcutsPageProviders::changed, this, &ShortcutsSettingsModel::refresh);
    revealKeyboardBrightnessShortcuts();
    refresh();
}

// The page's views may outlive it by a moment while they are torn down with it: its entries and
// rows go on the next turn of the event loop, cut off from the page.
ShortcutsSettingsModel::~ShortcutsSettingsModel() {
    for (auto& [key, entry] : m_entries) {
        entry->detach();
        entry->setParent(nullptr);
        entry->deleteLater();
    }
    for (auto& [role, row] : m_rows) {
        row->setOnChange({});
        row->setAdditionalConflict({});
        row->setParent(nullptr);
        row->deleteLater();
    }
}

QString ShortcutsSettingsModel::caption() const { return m_services.l10n.s().shortcutsPageCaption; }

bool ShortcutsSettingsModel::showsAppShortcutsButton() const {
    return isAvailable(AppFeature::commandBar, m_services.defaults) && !appShortcutsView().isEmpty();
}

QString ShortcutsSettingsModel::appShortcutsTitle() const {
    return FeatureStrings::commandBar(m_services.l10n.language()).appCenterTitle;
}

QString ShortcutsSettingsModel::appShortcutsCaption() const {
    return FeatureStrings::commandBar(m_services.l10n.language()).appCenterCaption;
}

void ShortcutsSettingsModel::setShowsAppShortcuts(bool shows) {
    if (shows == m_showsAppShortcuts)
        return;
    m_showsAppShortcuts = shows;
    Q_EMIT showsAppShortcutsChanged();
}

QList<GlobalShortcutRole> ShortcutsSettingsModel::availableRoles() const {
    QList<GlobalShortcutRole> roles =
        GlobalShortcutRole::availableRoles(GlobalShortcutRole::isAvailableIn(m_services.defaults));
    const ShortcutsPageProviders& providers = m_services.providers;
    // A keyboard-light role only where its area says there is a keyboard light.
    roles.removeIf([&providers](GlobalShortcutRole role) {
        const ShortcutsPageEntry* lent = providers.entry(role.feature());
        if (lent && lent->offersRole)
            return !lent->offersRole(role);
        return role.isKeyboardBrightness();
    });
    return roles;
}

bool ShortcutsSettingsModel::windowLayoutIsAvailable() const {
    return isAvailable(AppFeature::windowLayout, m_services.defaults);
}

bool ShortcutsSettingsModel::keyboardBrightnessShortcutsEnabled() const {
    return m_services.defaults.boolValue(DefaultsKey::keyboardBrightnessShortcutsEnabled);
}

void ShortcutsSettingsModel::setKeyboardBrightnessShortcutsEnabled(bool enabled) {
    m_services.defaults.setValue(DefaultsKey::keyboardBrightnessShortcutsEnabled, enabled);
    m_services.features.sync({AppFeature::brightness});
    refresh();
}

QList<AppFeature> ShortcutsSettingsModel::featuresOf(FeatureGroup group, const QList<GlobalShortcutRole>& roles) const {
    const QList<AppFeature>& captureFeatures = GlobalShortcutRole::captureFeatures();
    QList<AppFeature> features;
    for (AppFeature feature : allAppFeatures) {
        bool keep = false;
        if (feature == AppFeature::screenshot) {
            // Any installed capture tool brings the entry.
            keep = group == FeatureGroup::tools && !GlobalShortcutRole::captureRoles(roles).isEmpty();
        } else if (captureFeatures.contains(feature)) {
            keep = false;
        } else if (feature == AppFeature::windowLayout) {
            keep = group == FeatureGroup::windowsDock && windowLayoutIsAvailable();
        } else {
            for (GlobalShortcutRole role : roles)
                keep = keep || (role.feature() == feature && role.group() == group);
        }
        if (keep)
            features << feature;
    }
    return features;
}

void ShortcutsSettingsModel::refresh() {
    const QList<GlobalShortcutRole> roles = availableRoles();
    const AppLanguage language = m_services.l10n.language();
    QList<std::pair<FeatureGroup, QList<ShortcutEntryModel*>>> groups;
    QVariantList sections;
    for (FeatureGroup group : allFeatureGroups) {
        bool listed = group == FeatureGroup::windowsDock && windowLayoutIsAvailable();
        for (GlobalShortcutRole role : roles)
            listed = listed || role.group() == group;
        if (!listed)
            continue;
        QList<ShortcutEntryModel*> entries;
        QList<QObject*> objects;
        for (AppFeature feature : featuresOf(group, roles)) {
            ShortcutEntryModel* made =
                feature == AppFeature::screenshot ? captureEntry(roles) : featureEntry(feature, group, roles);
            if (!made)
                continue;
            entries << made;
            objects << made;
        }
        groups.append({group, entries});
        sections.append(QVariantMap{{QStringLiteral("title"), AppFeatureTexts::groupTitle(group, language)},
                                    {QStringLiteral("group"), rawValue(group)},
                                    {QStringLiteral("entries"), QVariant::fromValue(objects)}});
    }
    m_groups = groups;
    if (sections != m_sections) {
        m_sections = sections;
        Q_EMIT sectionsChanged();
    }
}

ShortcutEntryModel* ShortcutsSettingsModel::entryFor(FeatureGroup group, AppFeature feature) {
    const QString key = rawValue(group) + QLatin1Char('/') + rawValue(feature);
    auto found = m_entries.find(key);
    if (found != m_entries.end())
        return found->second;
    auto* made = new ShortcutEntryModel(
        key, [this, group, feature](bool expanded) { setExpanded(group, feature, expanded); },
        [this, group, feature](bool on) {
            if (feature != AppFeature::brightness)
                return;
            const auto* entry = this->entry(group, feature);
            if (entry && entry->switchKind() == keyboardBrightnessSwitch) {
                setKeyboardBrightnessShortcutsEnabled(on);
            } else {
                m_services.defaults.setValue(DefaultsKey::displayBrightnessShortcutsEnabled, on);
                m_services.features.sync({AppFeature::brightness});
                refresh();
            }
        },
        this);
    m_entries.emplace(key, made);
    return made;
}

ShortcutEntryModel* ShortcutsSettingsModel::entry(FeatureGroup group, AppFeature feature) const {
    const auto found = m_entries.find(rawValue(group) + QLatin1Char('/') + rawValue(feature));
    return found == m_entries.end() ? nullptr : found->second;
}

ShortcutPreferenceRowModel* ShortcutsSettingsModel::row(GlobalShortcutRole role) const {
    const auto found = m_rows.find(role.value());
    return found == m_rows.end() ? nullptr : found->second;
}

ShortcutEntryModel* ShortcutsSettingsModel::featureEntry(AppFeature feature, FeatureGroup group,
                                                         const QList<GlobalShortcutRole>& available) {
    QList<GlobalShortcutRole> roles;
    for (GlobalShortcutRole role : available) {
        if (role.feature() == feature && role.group() == group)
            roles << role;
    }
    const ShortcutsPageEntry* lent = m_services.providers.entry(feature);
    const bool hasOwnRows = feature == AppFeature::windowLayout || (lent && !lent->leadingRows.isEmpty());
    const int count = int(roles.size()) + (lent ? lent->leadingRowCount : 0);
    // An entry that lists rows of its area's own too always opens and closes.
    if (!hasOwnRows && count < 2) {
        if (roles.isEmpty())
            return nullptr;
        ShortcutEntryModel* single = entryFor(group, feature);
        ShortcutEntryModel::Content content;
        content.rows = {roleRow(roles.first(), true, false)};
        single->setContent(content);
        return single;
    }
    if (hasOwnRows && count == 0)
        return nullptr;
    const AppLanguage language = m_services.l10n.language();
    const bool keyboardLight = allKeyboardBrightness(roles);
    ShortcutEntryModel::Content content;
    content.collapsible = true;
    content.title = keyboardLight ? FeatureStrings::brightness(language).keyboardLight
                                  : AppFeatureTexts::hubTitle(feature, m_services.l10n.s(), FeatureStrings::hub(language),
                                                              language);
    content.symbolName = keyboardLight ? keyboardSymbol : symbolName(feature, m_services.defaults);
    content.isActive = featureHasActiveShortcut(feature, roles);
    const ShortcutSettingsStrings& texts = FeatureStrings::shortcuts(language);
    content.statusText = content.isActive ? texts.active : texts.inactive;
    content.count = count;
    if (feature == AppFeature::brightness && keyboardLight) {
        content.sectionAnchor = rawValue(SettingsSectionAnchor::keyboardBrightnessShortcuts);
        content.switchKind = keyboardBrightnessSwitch;
        content.switchTitle = FeatureStrings::brightness(language).keyboardBrightnessShortcuts;
        content.switchOn = keyboardBrightnessShortcutsEnabled();
        if (content.switchOn && registrationFailed(feature, keyboardBrightnessSwitch))
            content.switchWarning = m_services.l10n.s().shortcutUnavailable;
    } else if (feature == AppFeature::brightness && noKeyboardBrightness(roles)) {
        content.switchKind = displayBrightnessSwitch;
        content.switchTitle = FeatureStrings::brightness(language).displayBrightnessShortcuts;
        content.switchOn = m_services.defaults.boolValue(DefaultsKey::displayBrightnessShortcutsEnabled);
        if (content.switchOn && registrationFailed(feature, displayBrightnessSwitch))
            content.switchWarning = m_services.l10n.s().shortcutUnavailable;
    }
    if (lent)
        content.leadingRows = lent->leadingRows;
    for (GlobalShortcutRole role : roles)
        content.rows << roleRow(role, false, hasOwnRows);
    ShortcutEntryModel* made = entryFor(group, feature);
    made->setContent(content);
    made->setExpandedState(isExpanded(group, feature));
    return made;
}

ShortcutEntryModel* ShortcutsSettingsModel::captureEntry(const QList<GlobalShortcutRole>& available) {
    const QList<GlobalShortcutRole> roles = GlobalShortcutRole::captureRoles(available);
    const AppLanguage language = m_services.l10n.language();
    ShortcutEntryModel::Content content;
    content.collapsible = true;
    content.title = FeatureStrings::screenshot(language).screenCaptureTitle;
    content.symbolName = symbolName(AppFeature::screenshot, m_services.defaults);
    content.isActive = featureHasActiveShortcut(AppFeature::screenshot, roles);
    const ShortcutSettingsStrings& texts = FeatureStrings::shortcuts(language);
    content.statusText = content.isActive ? texts.active : texts.inactive;
    content.count = int(roles.size());
    for (GlobalShortcutRole role : roles)
        content.rows << roleRow(role, false, false);
    ShortcutEntryModel* made = entryFor(FeatureGroup::tools, AppFeature::screenshot);
    made->setContent(content);
    made->setExpandedState(isExpanded(FeatureGroup::tools, AppFeature::screenshot));
    return made;
}

bool ShortcutsSettingsModel::registrationFailed(AppFeature feature, const QString& switchKind) const {
    const ShortcutsPageEntry* lent = m_services.providers.entry(feature);
    return lent && lent->registrationFailed && lent->registrationFailed(switchKind);
}

QUrl ShortcutsSettingsModel::appShortcutsView() const {
    const ShortcutsPageEntry* lent = m_services.providers.entry(AppFeature::commandBar);
    return lent ? lent->sheet : QUrl();
}

bool ShortcutsSettingsModel::roleIsActive(GlobalShortcutRole role) const {
    return role.isActive(GlobalShortcutRole::isOnIn(m_services.defaults));
}

bool ShortcutsSettingsModel::featureHasActiveShortcut(AppFeature feature, const QList<GlobalShortcutRole>& roles) const {
    if (const ShortcutsPageEntry* lent = m_services.providers.entry(feature);
        lent && lent->hasActiveShortcut && lent->hasActiveShortcut())
        return true;
    for (GlobalShortcutRole role : roles) {
        if (roleIsActive(role))
            return true;
    }
    return false;
}

ShortcutPreferenceRowModel* ShortcutsSettingsModel::roleRow(GlobalShortcutRole role, bool showsFeatureContext,
                                                            bool reservesClearButtonSpace) {
    ShortcutPreferenceRowModel* made = row(role);
    if (!made) {
        made = new ShortcutPreferenceRowModel(m_services.rows, role, this);
        made->setIncludeInactiveConflicts(true);
        made->setAdditionalConflict([this](const GlobalShortcut& shortcut) -> std::optional<QString> {
            for (const auto& [feature, lent] : m_services.providers.entries()) {
                if (!lent.conflictTitle || !isAvailable(feature, m_services.defaults))
                    continue;
                if (std::optional<QString> title = lent.conflictTitle(shortcut))
                    return title;
            }
            return std::nullopt;
        });
        made->setOnChange([this, role] { m_services.features.sync(role.availabilityFeatures()); });
        m_rows.emplace(role.value(), made);
    }
    const AppLanguage language = m_services.l10n.language();
    const Strings& strings = m_services.l10n.s();
    const QString label = role.title(language);
    made->setEnabled(role.isKeyboardBrightness() ? keyboardBrightnessShortcutsEnabled() : true);
    made->setLabel(label);
    made->setSymbolName(role.isKeyboardBrightness() ? keyboardSymbol : symbolName(role.feature(), m_services.defaults));
    QString context;
    if (showsFeatureContext) {
        context = AppFeatureTexts::hubTitle(role.feature(), strings, FeatureStrings::hub(language), language);
        if (context == label)
            context.clear();
    }
    made->setContextLabel(context);
    const bool active = roleIsActive(role);
    const ShortcutSettingsStrings& texts = FeatureStrings::shortcuts(language);
    made->setStatusText(active ? texts.active : texts.inactive);
    made->setStatusIsActive(active);
    std::optional<GlobalShortcutModifiers> alternative;
    for (const auto& [feature, lent] : m_services.providers.entries()) {
        if (!alternative && lent.alternativeModifiers)
            alternative = lent.alternativeModifiers();
    }
    made->setShowsSuperKeyAlternative(alternative.has_value());
    made->setSuperKeyModifiers(alternative.value_or(GlobalShortcutModifiers::validMask));
    made->setReservesClearButtonSpace(reservesClearButtonSpace);
    return made;
}

bool ShortcutsSettingsModel::isExpanded(FeatureGroup group, AppFeature feature) const {
    return m_expanded.value(group).contains(feature);
}

void ShortcutsSettingsModel::setExpanded(FeatureGroup group, AppFeature feature, bool expanded) {
    if (expanded)
        m_expanded[group].insert(feature);
    else
        m_expanded[group].remove(feature);
    if (ShortcutEntryModel* shown = entry(group, feature))
        shown->setExpandedState(expanded);
}

void ShortcutsSettingsModel::revealKeyboardBrightnessShortcuts() {
    const FeatureSettingsDestination place{SettingsPage::shortcuts, SettingsSectionAnchor::keyboardBrightnessShortcuts};
    if (m_services.router.destination() == place)
        setExpanded(FeatureGroup::mouseKeyboard, AppFeature::brightness, true);
}
