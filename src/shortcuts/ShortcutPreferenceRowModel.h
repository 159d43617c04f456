#pragma once

#include "shortcuts/GlobalShortcutRole.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class L10n;
class SystemShortcutTakeover;
namespace platform {
class SystemKeybindings;
class UserDefaults;
} // namespace platform

// The settings row through which the user changes the shortcut of one role: its label, the
// recorder with a reset button, the super-key alternative, and under it a message or the offer
// to take a desktop shortcut over. A recorded shortcut is checked against the other roles, the
// owner's own test and the desktop's shortcuts; an accepted one is stored under the role's key,
// and the owner hears of every change it stored (stored()), so it can register the hot key again.
//
// Nothing but the stored shortcut and the take-over choice outlives the row. Main thread only.
class ShortcutPreferenceRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // What the owner sets: the role (by its settings key) and how the row shows it.
    Q_PROPERTY(QString role READ roleKey WRITE setRoleKey NOTIFY changed)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY changed)
    // The title; "Shortcut" when empty.
    Q_PROPERTY(QString label MEMBER m_label WRITE setLabel NOTIFY changed)
    Q_PROPERTY(QString symbolName MEMBER m_symbolName WRITE setSymbolName NOTIFY changed)
    Q_PROPERTY(QString contextLabel MEMBER m_contextLabel WRITE setContextLabel NOTIFY changed)
    Q_PROPERTY(QString statusText MEMBER m_statusText WRITE setStatusText NOTIFY changed)
    Q_PROPERTY(bool statusIsActive MEMBER m_statusIsActive WRITE setStatusIsActive NOTIFY changed)
    Q_PROPERTY(bool showsSuperKeyAlternative MEMBER m_showsSuperKeyAlternative WRITE setShowsSuperKeyAlternative NOTIFY changed)
    Q_PROPERTY(int superKeyModifiers READ superKeyModifiersValue WRITE setSuperKeyModifiersValue NOTIFY changed)
    Q_PROPERTY(bool includeInactiveConflicts MEMBER m_includeInactiveConflicts NOTIFY changed)
    Q_PROPERTY(bool reservesClearButtonSpace MEMBER m_reservesClearButtonSpace WRITE setReservesClearButtonSpace NOTIFY changed)

    // What the row shows.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The shortcut on the recorder (a pending take-over's while one is offered), stored form.
    Q_PROPERTY(QString recorderShortcut READ recorderShortcut NOTIFY changed)
    Q_PROPERTY(QString waitingTitle READ waitingTitle NOTIFY changed)
    Q_PROPERTY(QString resetTitle READ resetTitle NOTIFY changed)
    Q_PROPERTY(bool resetEnabled READ resetEnabled NOTIFY changed)
    // The line under the row: a refusal or conflict (a warning), or the hint while recording.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool messageIsWarning READ messageIsWarning NOTIFY changed)
    // "or Caps Lock + K" and its accessible form; empty when not shown.
    Q_PROPERTY(QString superKeyAlternative READ superKeyAlternative NOTIFY changed)
    Q_PROPERTY(QString superKeyAlternativeLabel READ superKeyAlternativeLabel NOTIFY changed)
    // The captured shortcut that waits for the user's take-over choice, stored form; empty when none.
    Q_PROPERTY(QString pendingTakeOver READ pendingTakeOverValue NOTIFY changed)
    Q_PROPERTY(bool recording READ isRecording NOTIFY changed)

public:
    struct Services {
        platform::UserDefaults* defaults = nullptr;
        SystemShortcutTakeover* takeover = nullptr;
        platform::SystemKeybindings* keybindings = nullptr;
        L10n* l10n = nullptr;
    };
    // The owner's own conflict test: the name of whatever already uses the shortcut.
    using AdditionalConflict = std::function<std::optional<QString>(const GlobalShortcut&)>;

    // Over the application's settings, take-over, desktop shortcuts and language.
    explicit ShortcutPreferenceRowModel(QObject* parent = nullptr);
    ShortcutPreferenceRowModel(Services services, GlobalShortcutRole role, QObject* parent = nullptr);

    GlobalShortcutRole role() const { return m_role; }
    void setRole(GlobalShortcutRole role);
    QString roleKey() const { return m_role.storageKey(); }
    void setRoleKey(const QString& key);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void setLabel(const QString& label);
    void setSymbolName(const QString& name);
    void setContextLabel(const QString& label);
    void setStatusText(const QString& text);
    void setStatusIsActive(bool active);
    void setShowsSuperKeyAlternative(bool shows);
    GlobalShortcutModifiers superKeyModifiers() const { return m_superKeyModifiers; }
    void setSuperKeyModifiers(GlobalShortcutModifiers modifiers);
    int superKeyModifiersValue() const { return static_cast<int>(m_superKeyModifiers.rawValue); }
    void setSuperKeyModifiersValue(int value) { setSuperKeyModifiers(GlobalShortcutModifiers{value}); }
    void setIncludeInactiveConflicts(bool include);
    void setReservesClearButtonSpace(bool reserves);
    void setAdditionalConflict(AdditionalConflict test) { m_additionalConflict = std::move(test); }
    // Called after the row stored a shortcut or changed the take-over (besides stored()).
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    QString title() const;
    // The stored shortcut, or the role's default when nothing readable is stored.
    GlobalShortcut currentShortcut() const;
    QString recorderShortcut() const;
    QString waitingTitle() const;
    QString resetTitle() const;
    bool resetEnabled() const;
    std::optional<QString> errorText() const { return m_errorText; }
    QString message() const;
    bool messageIsWarning() const { return m_errorText.has_value(); }
    QString superKeyAlternative() const;
    QString superKeyAlternativeLabel() const;
    std::optional<GlobalShortcut> pendingTakeOver() const { return m_pendingTakeOver; }
    QString pendingTakeOverValue() const { return m_pendingTakeOver ? m_pendingTakeOver->storageValue() : QString(); }
    bool isRecording() const { return m_recording; }

    // The recorder's reports.
    Q_INVOKABLE void recordingChanged(bool recording);
    Q_INVOKABLE void refused();
    Q_INVOKABLE void notCaptured();
    Q_INVOKABLE void captured(const QString& shortcut);
    void capture(const GlobalShortcut& shortcut);
    // The offer's answers, and the reset button.
    Q_INVOKABLE void acceptTakeOver();
    Q_INVOKABLE void dismissTakeOver();
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();
    void stored();

private:
    std::optional<GlobalShortcut> storedShortcut() const;
    void store(const GlobalShortcut& shortcut);
    void didChange();
    void setError(std::optional<QString> text);
    QString conflictText(const QString& owner) const;

    Services m_services;
    GlobalShortcutRole m_role = GlobalShortcutRole::keepAwake;
    bool m_enabled = true;
    QString m_label;
    QString m_symbolName;
    QString m_contextLabel;
    QString m_statusText;
    bool m_statusIsActive = false;
    bool m_showsSuperKeyAlternative = false;
    GlobalShortcutModifiers m_superKeyModifiers = GlobalShortcutModifiers::validMask;
    bool m_includeInactiveConflicts = false;
    bool m_reservesClearButtonSpace = false;
    AdditionalConflict m_additionalConflict;
    std::function<void()> m_onChange;

    std::optional<QString> m_errorText;
    bool m_recording = false;
    std::optional<GlobalShortcut> m_pendingTakeOver;
};
