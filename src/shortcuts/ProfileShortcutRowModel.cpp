#include "shortcuts/ProfileShortcutRowModel.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"

ProfileShortcutRowModel::ProfileShortcutRowModel(QObject* parent) : ProfileShortcutRowModel(L10n::shared(), parent) {}

ProfileShortcutRowModel::ProfileShortcutRowModel(L10n& l10n, QObject* parent) : QObject(parent), m_l10n(l10n) {
    connect(&m_l10n, &L10n::languageChanged, this, &ProfileShortcutRowModel::changed);
}

void ProfileShortcutRowModel::setShortcutValue(const QString& value) {
    if (value == m_shortcutValue)
        return;
    m_shortcutValue = value;
    Q_EMIT changed();
}

QString ProfileShortcutRowModel::label() const {
    return FeatureStrings::radialMenu(m_l10n.language()).profileShortcutLabel;
}

QString ProfileShortcutRowModel::recorderShortcut() const {
    return GlobalShortcut::fromStorageValue(m_shortcutValue).value_or(GlobalShortcut::radialMenuDefault).storageValue();
}

QString ProfileShortcutRowModel::emptyTitle() const {
    return m_shortcutValue.isEmpty() ? m_l10n.s().shortcutNone : QString();
}

QString ProfileShortcutRowModel::waitingTitle() const { return m_l10n.s().shortcutPressKeys; }

void ProfileShortcutRowModel::setMessage(std::optional<QString> message) {
    m_message = std::move(message);
    Q_EMIT changed();
}

void ProfileShortcutRowModel::write(const QString& value) {
    m_shortcutValue = value;
    m_message.reset();
    Q_EMIT changed();
    Q_EMIT edited(value);
    Q_EMIT stored();
}

void ProfileShortcutRowModel::cleared() { write(QString()); }

void ProfileShortcutRowModel::notCaptured() { setMessage(m_l10n.s().shortcutNotCaptured); }

void ProfileShortcutRowModel::recordingChanged(bool recording) {
    if (recording)
        setMessage(std::nullopt);
}

void ProfileShortcutRowModel::refused() { setMessage(m_l10n.s().shortcutInvalid); }

void ProfileShortcutRowModel::captured(const QString& shortcut) {
    if (const auto parsed = GlobalShortcut::fromStorageValue(shortcut, false))
        write(parsed->storageValue());
}
