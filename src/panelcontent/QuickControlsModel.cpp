#include "panelcontent/QuickControlsModel.h"

#include "core/features/AppFeature.h"
#include "core/features/FeatureAreaRules.h"
#include "core/features/FeatureRuntime.h"
#include "core/features/FeatureServices.h"
#include "core/features/FeatureSettingsReaders.h"
#include "core/localization/L10n.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "panel/PanelLayout.h"
#include "panelcontent/PanelContentSources.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "settings/SettingsRouter.h"

#include <algorithm>

namespace {
QString categoryTitle(ControlCategory category, const Strings& s) {
    switch (category) {
    case ControlCategory::windows:
        return s.panelCategoryWindows;
    case ControlCategory::inputDevices:
        return s.panelCategoryInput;
    case ControlCategory::files:
        return s.panelCategoryFiles;
    }
    return {};
}
} // namespace

QuickControlsModel::QuickControlsModel(QObject* parent)
    : QuickControlsModel({platform::Platform::shared().userDefaults(), FeatureServices::shared(),
                          PanelContentSources::shared(), PanelPermissions::shared(),
                          [](SettingsPage page) {
                              SettingsRouter::shared().setPage(page);
                              if (PanelContentSources::shared().openSettingsWindow)
                                  PanelContentSources::shared().openSettingsWindow();
                          }},
                         parent) {
    connect(&FeatureRuntime::shared(), &FeatureRuntime::revisionChanged, this, &QuickControlsModel::refresh);
}

QuickControlsModel::QuickControlsModel(Services services, QObject* parent)
    : QObject(parent), m_defaults(services.defaults), m_features(services.features), m_sources(services.sources),
      m_permissions(std::move(services.permissions)), m_openSettings(std::move(services.openSettings)) {
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, &QuickControlsModel::refresh);
    connect(&m_sources, &PanelContentSources::changed, this, &QuickControlsModel::refresh);
    connect(&L10n::shared(), &L10n::languageChanged, this, &QuickControlsModel::refresh);
    if (m_permissions.observe)
        m_permissions.observe(this, [this] { refresh(); });
    refresh();
}

void QuickControlsModel::setEditing(bool editing) {
    if (editing == m_editing)
        return;
    m_editing = editing;
    refresh();
    Q_EMIT changed();
}

QString QuickControlsModel::title() const { return L10n::shared().s().quickControlsSection; }

QStringList QuickControlsModel::defaultOrder() const {
    QStringList order;
    for (ControlPanelItem item : allControlPanelItems)
        order << rawValue(item);
    return order;
}

QStringList QuickControlsModel::categoryIds() const {
    QStringList ids;
    for (ControlCategory category : allControlCategories)
        ids << rawValue(category);
    return ids;
}

QString QuickControlsModel::orderKey() const { return DefaultsKey::panelControlOrder; }

QuickControlRowSupport::States QuickControlsModel::states() const {
    QuickControlRowSupport::States st;
    st.accessibility = !m_permissions.accessibility || m_permissions.accessibility();
    st.screenRecording = !m_permissions.screenRecording || m_permissions.screenRecording();
    if (m_sources.dockPreviewBlockedReason)
        st.dockPreviewBlocked = m_sources.dockPreviewBlockedReason();
    st.middleClickDragConflict = m_sources.middleClickDragConflict && m_sources.middleClickDragConflict();
    st.shelfItems = m_sources.shelfItemCount ? m_sources.shelfItemCount() : 0;
    st.canOpenShelf = bool(m_sources.expandDockedShelf);
    st.radialMenuNeedsAccessibility =
        FeatureAreaRules::shared().needsAccessibility(AppFeature::radialMenu, FeatureSettingsReaders::of(m_defaults), false);
    return st;
}

bool QuickControlsModel::isBuilt(const FeatureServices& features, ControlPanelItem item) {
    return features.hasBinding(facts(item).feature);
}

bool QuickControlsModel::hasRows(const platform::UserDefaults& defaults, const FeatureServices& features) {
    return std::any_of(allControlPanelItems.begin(), allControlPanelItems.end(), [&](ControlPanelItem item) {
        return isAvailable(facts(item).feature, defaults) && isBuilt(features, item);
    });
}

void QuickControlsModel::refresh() {
    const AppLanguage language = L10n::shared().language();
    const Strings& s = Strings::forLanguage(language);
    const QuickControlRowSupport::States st = states();
    QVariantMap rows;
    m_content.clear();
    struct Count {
        int active = 0;
        int total = 0;
    };
    QHash<ControlCategory, Count> counts;
    for (ControlPanelItem item : allControlPanelItems) {
        const ControlRowFacts f = facts(item);
        const PanelRowContent content = QuickControlRowSupport::row(item, m_defaults, st, language);
        m_content.insert(content.id, content);
        const bool shown = PanelLayout::isShown(m_defaults, f.visibilityKey);
        const bool listed = isAvailable(f.feature, m_defaults) && isBuilt(item) && (m_editing || shown);
        const bool open = m_editing || m_defaults.boolValue(expandedKey(f.category));
        QVariantMap row = content.toMap();
        row.insert(QStringLiteral("shown"), shown);
        row.insert(QStringLiteral("listed"), listed);
        row.insert(QStringLiteral("visible"), listed && open);
        row.insert(QStringLiteral("category"), rawValue(f.category));
        rows.insert(content.id, row);
        if (listed) {
            Count& count = counts[f.category];
            ++count.total;
            count.active += QuickControlRowSupport::isActive(item, m_defaults) ? 1 : 0;
        }
    }
    QVariantMap categories;
    for (ControlCategory category : allControlCategories) {
        const Count count = counts.value(category);
        const bool open = m_editing || m_defaults.boolValue(expandedKey(category));
        categories[rawValue(category)] = QVariantMap{{QStringLiteral("id"), rawValue(category)},
                                  {QStringLiteral("title"), categoryTitle(category, s).toUpper()},
                                  {QStringLiteral("hasRows"), count.total > 0},
                                  {QStringLiteral("open"), open},
                                  {QStringLiteral("active"), count.active},
                                  {QStringLiteral("total"), count.total},
                                  {QStringLiteral("countText"),
                                   QString::number(count.active) + QLatin1Char('/') + QString::number(count.total)},
                                  {QStringLiteral("countIsActive"), count.active >= 1}};
    }
    // The extra controls follow settings that no row shows.
    const QVariantList extras{iconRowTitle(), iconRowOn(), iconRowEnabled(), debounceWindow(),
                              m_defaults.boolValue(DefaultsKey::switcherEnabled),
                              m_defaults.boolValue(DefaultsKey::keyboardDebounceEnabled)};
    if (rows == m_rows && categories == m_categories && extras == m_extras)
        return;
    m_rows = rows;
    m_categories = categories;
    m_extras = extras;
    Q_EMIT changed();
}

void QuickControlsModel::sync(AppFeature feature) { m_features.run(feature); }

void QuickControlsModel::setOn(const QString& id, bool on) {
    const auto item = controlPanelItemFromRaw(id);
    if (!item || !m_rows.value(id).toMap().value(QStringLiteral("listed")).toBool())
        return;
    if (QuickControlRowSupport::isOn(*item, m_defaults) == on)
        return;
    const QuickControlRowSupport::States st = states();
    m_defaults.applyChanges(QuickControlRowSupport::switchWrites(*item, on));
    // The service reads its settings first; a missing permission is asked for after.
    sync(facts(*item).feature);
    runPermission(QuickControlRowSupport::permissionAfterSwitching(*item, on, m_defaults, st));
}

void QuickControlsModel::runPermission(const QString& action) {
    if (action == QuickControlRowSupport::accessibilityAction && m_permissions.accessibilityAction)
        m_permissions.accessibilityAction();
    else if (action == QuickControlRowSupport::screenRecordingAction && m_permissions.screenRecordingAction)
        m_permissions.screenRecordingAction();
}

void QuickControlsModel::requestPermission(const QString& id) { runPermission(m_content.value(id).permissionAction); }

void QuickControlsModel::triggerAccessory(const QString& id) {
    const QString action = m_content.value(id).accessoryAction;
    if (action == QuickControlRowSupport::openShelf) {
        if (m_sources.closePopover)
            m_sources.closePopover();
        if (m_sources.expandDockedShelf)
            m_sources.expandDockedShelf();
    } else if (action.startsWith(QuickControlRowSupport::openSettingsPrefix)) {
        const auto page = settingsPageFromRaw(action.mid(QuickControlRowSupport::openSettingsPrefix.size()));
        if (page && m_openSettings)
            m_openSettings(*page);
    }
}

void QuickControlsModel::setShown(const QString& id, bool shown) {
    if (const auto item = controlPanelItemFromRaw(id))
        m_defaults.setValue(facts(*item).visibilityKey, shown);
}

void QuickControlsModel::toggleCategory(const QString& id) {
    const auto category = controlCategoryFromRaw(id);
    if (!category || m_editing)
        return;
    m_defaults.setValue(expandedKey(*category), !m_defaults.boolValue(expandedKey(*category)));
}

void QuickControlsModel::reset() {
    PanelLayout::resetItemOrder(m_defaults, DefaultsKey::panelControlOrder);
    QVariantMap values;
    for (ControlPanelItem item : allControlPanelItems)
        values.insert(facts(item).visibilityKey, true);
    for (ControlCategory category : allControlCategories)
        values.insert(expandedKey(category), false);
    m_defaults.applyChanges(values);
}

bool QuickControlsModel::showsIconRowOption() const {
    return m_rows.value(rawValue(ControlPanelItem::switcher)).toMap().value(QStringLiteral("visible")).toBool() &&
           QuickControlRowSupport::showsIconRowOption(m_defaults, m_editing);
}

QString QuickControlsModel::iconRowTitle() const {
    return QuickControlRowSupport::iconRowTitle(m_defaults, L10n::shared().language());
}

QString QuickControlsModel::iconRowCaption() const { return L10n::shared().s().switcherIconRowModeCaption; }

bool QuickControlsModel::iconRowOn() const { return m_defaults.boolValue(DefaultsKey::switcherIconRowMode); }

bool QuickControlsModel::iconRowEnabled() const { return !m_defaults.boolValue(DefaultsKey::switcherSimpleMode); }

void QuickControlsModel::setIconRowMode(bool on) {
    if (!iconRowEnabled() || iconRowOn() == on)
        return;
    m_defaults.setValue(DefaultsKey::switcherIconRowMode, on);
    sync(AppFeature::switcher);
}

bool QuickControlsModel::showsDebounceStepper() const {
    return m_rows.value(rawValue(ControlPanelItem::keyDebounce)).toMap().value(QStringLiteral("visible")).toBool() &&
           QuickControlRowSupport::showsDebounceStepper(m_defaults, m_editing);
}

int QuickControlsModel::debounceWindow() const { return int(QuickControlRowSupport::debounceWindow(m_defaults)); }

QString QuickControlsModel::debounceLabel() const { return L10n::shared().s().keyDebounceGlobalWindow; }

QString QuickControlsModel::debounceText() const { return QuickControlRowSupport::debounceWindowText(m_defaults); }

void QuickControlsModel::setDebounceWindow(int milliseconds) {
    const qint64 sanitized = Defaults::sanitizedKeyboardDebounceWindow(milliseconds);
    if (sanitized == QuickControlRowSupport::debounceWindow(m_defaults) &&
        m_defaults.integerValue(DefaultsKey::keyboardDebounceWindowMs) == sanitized)
        return;
    m_defaults.setValue(DefaultsKey::keyboardDebounceWindowMs, sanitized);
    sync(AppFeature::keyboardDebounce);
}

void QuickControlsModel::contentShown() {
    if (m_sources.refreshMiddleClickDragConflict)
        m_sources.refreshMiddleClickDragConflict();
}
