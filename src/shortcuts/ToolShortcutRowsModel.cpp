#include "shortcuts/ToolShortcutRowsModel.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "shortcuts/ShortcutPreferenceRowModel.h"

ToolShortcutRowsModel::ToolShortcutRowsModel(QObject* parent)
    : ToolShortcutRowsModel(platform::Platform::shared().userDefaults(), L10n::shared(), nullptr, parent) {}

ToolShortcutRowsModel::ToolShortcutRowsModel(platform::UserDefaults& defaults, L10n& l10n,
                                             ShortcutPreferenceRowModel* row, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_l10n(l10n), m_row(row ? row : new ShortcutPreferenceRowModel(this)) {
    m_row->setParent(this);
    // Only another tool that is switched on counts as a conflict.
    m_row->setIncludeInactiveConflicts(false);
    m_row->setEnabled(false);
    m_row->setOnChange([this] { requestSync(); });
    connect(&m_l10n, &L10n::languageChanged, this, &ToolShortcutRowsModel::changed);
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, [this](const QStringList& keys) {
        if (keys.contains(m_enabledKey) || keys.contains(m_captureMenuKey)) {
            m_row->setEnabled(shortcutEnabled());
            Q_EMIT changed();
        }
    });
}

QString ToolShortcutRowsModel::roleKey() const { return m_row->roleKey(); }

void ToolShortcutRowsModel::setRoleKey(const QString& key) {
    m_row->setRoleKey(key);
    Q_EMIT changed();
}

void ToolShortcutRowsModel::setEnabledKey(const QString& key) {
    if (key == m_enabledKey)
        return;
    m_enabledKey = key;
    m_row->setEnabled(shortcutEnabled());
    Q_EMIT changed();
}

void ToolShortcutRowsModel::setCaptureMenuKey(const QString& key) {
    if (key == m_captureMenuKey)
        return;
    m_captureMenuKey = key;
    Q_EMIT changed();
}

void ToolShortcutRowsModel::setRegistrationFailed(bool failed) {
    if (failed == m_registrationFailed)
        return;
    m_registrationFailed = failed;
    Q_EMIT changed();
}

bool ToolShortcutRowsModel::shortcutEnabled() const {
    return !m_enabledKey.isEmpty() && m_defaults.object(m_enabledKey).isValid() && m_defaults.boolValue(m_enabledKey);
}

void ToolShortcutRowsModel::setShortcutEnabled(bool enabled) {
    if (m_enabledKey.isEmpty() || enabled == shortcutEnabled())
        return;
    m_defaults.setValue(m_enabledKey, enabled);
    m_row->setEnabled(enabled);
    Q_EMIT changed();
    requestSync();
}

QString ToolShortcutRowsModel::shortcutTitle() const { return m_row->role().title(m_l10n.language()); }

bool ToolShortcutRowsModel::showsCaptureMenu() const {
    return m_captureMenuKey.isEmpty() || !m_defaults.object(m_captureMenuKey).isValid() ||
           m_defaults.boolValue(m_captureMenuKey);
}

// The capture service reads it when a capture starts: nothing to re-sync.
void ToolShortcutRowsModel::setShowsCaptureMenu(bool shows) {
    if (m_captureMenuKey.isEmpty() || shows == showsCaptureMenu())
        return;
    m_defaults.setValue(m_captureMenuKey, shows);
    Q_EMIT changed();
}

QString ToolShortcutRowsModel::captureMenuTitle() const {
    return FeatureStrings::screenshot(m_l10n.language()).showCaptureMenuOnShortcut;
}

QString ToolShortcutRowsModel::warning() const {
    return shortcutEnabled() && m_registrationFailed ? m_l10n.s().shortcutUnavailable : QString();
}

void ToolShortcutRowsModel::requestSync() {
    if (m_sync)
        m_sync();
    Q_EMIT syncRequested();
}
