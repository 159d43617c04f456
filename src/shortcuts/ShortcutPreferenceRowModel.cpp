#include "shortcuts/ShortcutPreferenceRowModel.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "core/settings/DefaultsKey.h"
#include "input/SuperKeySource.h"
#include "platform/Platform.h"
#include "platform/desktop/SystemKeybindings.h"
#include "platform/settings/UserDefaults.h"
#include "shortcuts/ShortcutRecordingCaption.h"
#include "shortcuts/SymbolicHotKeys.h"
#include "shortcuts/SystemShortcutTakeover.h"
#include "shortcuts/SystemShortcutTakeoverSupport.h"

ShortcutPreferenceRowModel::ShortcutPreferenceRowModel(QObject* parent)
    : ShortcutPreferenceRowModel(Services{&platform::Platform::shared().userDefaults(), &SystemShortcutTakeover::shared(),
                                          &platform::Platform::shared().systemKeybindings(), &L10n::shared()},
                                 GlobalShortcutRole::keepAwake, parent) {}

ShortcutPreferenceRowModel::ShortcutPreferenceRowModel(Services services, GlobalShortcutRole role, QObject* parent)
    : QObject(parent), m_services(services), m_role(role) {
    connect(m_services.l10n, &L10n::languageChanged, this, [this] {
        m_errorText.reset();
        Q_EMIT changed();
    });
    connect(m_services.defaults, &platform::UserDefaults::valuesChanged, this, [this](const QStringList& keys) {
        if (keys.contains(m_role.storageKey()) || keys.contains(DefaultsKey::superKeySource))
            Q_EMIT changed();
    });
}

void ShortcutPreferenceRowModel::setRole(GlobalShortcutRole role) {
    if (role == m_role)
        return;
    m_role = role;
    m_errorText.reset();
    m_pendingTakeOver.reset();
    Q_EMIT changed();
}

void ShortcutPreferenceRowModel::setRoleKey(const QString& key) {
    for (GlobalShortcutRole role : GlobalShortcutRole::allCases()) {
        if (role.storageKey() == key) {
            setRole(role);
            return;
        }
    }
    qWarning("shortcut row: no role is stored under %s", qUtf8Printable(key));
}

namespace {
template <class T>
bool assign(T& member, const T& value) {
    if (member == value)
        return false;
    member = value;
    return true;
}
} // namespace

void ShortcutPreferenceRowModel::setEnabled(bool enabled) {
    if (assign(m_enabled, enabled))
        Q_EMIT changed();
}
void ShortcutPreferenceRowModel::setLabel(const QString& label) {
    if (assign(m_label, label))
        Q_EMIT changed();
}
void ShortcutPreferenceRowModel::setSymbolName(const QString& name) {
    if (assign(m_symbolName, name))
        Q_EMIT changed();
}
void ShortcutPreferenceRowModel::setContextLabel(const QString& label) {
    if (assign(m_contextLabel, label))
        Q_EMIT changed();
}
void ShortcutPreferenceRowModel::setStatusText(const QString& text) {
    if (assign(m_statusText, text))
        Q_EMIT changed();
}
void ShortcutPreferenceRowModel::setStatusIsActive(bool active) {
    if (assign(m_statusIsActive, active))
        Q_EMIT changed();
}
void ShortcutPreferenceRowModel::setShowsSuperKeyAlternative(bool shows) {
    if (assign(m_showsSuperKeyAlternative, shows))
        Q_EMIT changed();
}
void ShortcutPreferenceRowModel::setSuperKeyModifiers(GlobalShortcutModifiers modifiers) {
    if (assign(m_superKeyModifiers, modifiers))
        Q_EMIT changed();
}
void ShortcutPreferenceRowModel::setIncludeInactiveConflicts(bool include) {
    if (assign(m_includeInactiveConflicts, include))
        Q_EMIT changed();
}
void ShortcutPreferenceRowModel::setReservesClearButtonSpace(bool reserves) {
    if (assign(m_reservesClearButtonSpace, reserves))
        Q_EMIT changed();
}

QString ShortcutPreferenceRowModel::title() const {
    return m_label.isEmpty() ? m_services.l10n->s().shelfHotkeyLabel : m_label;
}

std::optional<GlobalShortcut> ShortcutPreferenceRowModel::storedShortcut() const {
    const auto text = m_services.defaults->stringValue(m_role.storageKey());
    return text ? GlobalShortcut::fromStorageValue(*text) : std::nullopt;
}

GlobalShortcut ShortcutPreferenceRowModel::currentShortcut() const {
    return storedShortcut().value_or(m_role.defaultShortcut());
}

QString ShortcutPreferenceRowModel::recorderShortcut() const {
    return m_pendingTakeOver.value_or(currentShortcut()).storageValue();
}

QString ShortcutPreferenceRowModel::waitingTitle() const { return m_services.l10n->s().shortcutPressKeys; }
QString ShortcutPreferenceRowModel::resetTitle() const { return m_services.l10n->s().shortcutReset; }

bool ShortcutPreferenceRowModel::resetEnabled() const {
    return m_enabled && currentShortcut() != m_role.defaultShortcut();
}

QString ShortcutPreferenceRowModel::message() const {
    if (m_errorText)
        return *m_errorText;
    if (m_recording)
        return ShortcutRecordingCaption::text(m_services.l10n->s(), false);
    return {};
}

QString ShortcutPreferenceRowModel::superKeyAlternativeLabel() const {
    if (!m_showsSuperKeyAlternative)
        return {};
    const AppLanguage language = m_services.l10n->language();
    const SuperKeySource source =
        SuperKeySourceSupport::sanitized(m_services.defaults->stringValue(DefaultsKey::superKeySource));
    const QString sourceLabel = FeatureStrings::superKey(language).sourceLabel(SuperKeySourceSupport::symbol(source));
    return currentShortcut().superKeyAlternative(sourceLabel, m_superKeyModifiers).value_or(QString());
}

QString ShortcutPreferenceRowModel::superKeyAlternative() const {
    const QString alternative = superKeyAlternativeLabel();
    if (alternative.isEmpty())
        return {};
    return TextFormat::fill(FeatureStrings::shortcuts(m_services.l10n->language()).superKeyAlternativeFormat,
                            {alternative});
}

QString ShortcutPreferenceRowModel::conflictText(const QString& owner) const {
    return TextFormat::fill(m_services.l10n->s().shortcutConflictFormat, {owner});
}

void ShortcutPreferenceRowModel::setError(std::optional<QString> text) {
    m_errorText = std::move(text);
    Q_EMIT changed();
}

void ShortcutPreferenceRowModel::recordingChanged(bool recording) {
    m_recording = recording;
    if (recording) {
        // A new recording withdraws a pending offer.
        m_errorText.reset();
        m_pendingTakeOver.reset();
    }
    Q_EMIT changed();
}

void ShortcutPreferenceRowModel::refused() { setError(m_services.l10n->s().shortcutInvalid); }

void ShortcutPreferenceRowModel::notCaptured() { setError(m_services.l10n->s().shortcutNotCaptured); }

void ShortcutPreferenceRowModel::captured(const QString& shortcut) {
    if (const auto parsed = GlobalShortcut::fromStorageValue(shortcut, false))
        capture(*parsed);
}

void ShortcutPreferenceRowModel::capture(const GlobalShortcut& shortcut) {
    platform::UserDefaults& defaults = *m_services.defaults;
    const auto other = GlobalShortcutRole::conflict(shortcut, m_role, defaults, GlobalShortcutRole::isOnIn(defaults),
                                                    GlobalShortcutRole::isAvailableIn(defaults),
                                                    m_includeInactiveConflicts);
    if (other) {
        setError(conflictText(other->title(m_services.l10n->language())));
        return;
    }
    if (m_additionalConflict) {
        if (const auto owner = m_additionalConflict(shortcut)) {
            setError(conflictText(*owner));
            return;
        }
    }
    if (!m_role.supportsTakeOver()
        && GlobalShortcut::conflictsWithSystemShortcut(shortcut, SymbolicHotKeys::liveEntries(*m_services.keybindings),
                                                       &GlobalShortcut::systemSymbolicHotKeys,
                                                       m_role.permittedSystemShortcutIDs())) {
        setError(conflictText(m_services.keybindings->ownerName()));
        return;
    }
    const bool conflictsWithDesktop =
        m_role.supportsTakeOver() && m_services.takeover->conflictsWithMacOS(shortcut, m_role);
    const bool takenOver = m_services.takeover->isTakenOver(m_role.storageKey());
    const RecorderTakeOverDecision decision =
        SystemShortcutTakeoverSupport::recorderDecision(shortcut, conflictsWithDesktop, takenOver, storedShortcut());
    if (decision.kind == RecorderTakeOverDecision::Kind::offer) {
        m_pendingTakeOver = shortcut;
        setError(std::nullopt);
        return;
    }
    store(shortcut);
    m_errorText.reset();
    if (decision.clearTakeOver)
        m_services.takeover->setTakeOver(m_role.storageKey(), false);
    didChange();
}

void ShortcutPreferenceRowModel::acceptTakeOver() {
    if (!m_pendingTakeOver)
        return;
    store(*m_pendingTakeOver);
    m_services.takeover->setTakeOver(m_role.storageKey(), true);
    m_pendingTakeOver.reset();
    didChange();
}

void ShortcutPreferenceRowModel::dismissTakeOver() {
    if (!m_pendingTakeOver)
        return;
    m_pendingTakeOver.reset();
    setError(conflictText(m_services.keybindings->ownerName()));
}

void ShortcutPreferenceRowModel::reset() {
    store(m_role.defaultShortcut());
    m_errorText.reset();
    m_pendingTakeOver.reset();
    m_services.takeover->setTakeOver(m_role.storageKey(), false);
    didChange();
}

void ShortcutPreferenceRowModel::store(const GlobalShortcut& shortcut) {
    m_services.defaults->setValue(m_role.storageKey(), shortcut.storageValue());
}

void ShortcutPreferenceRowModel::didChange() {
    Q_EMIT changed();
    if (m_onChange)
        m_onChange();
    Q_EMIT stored();
}
