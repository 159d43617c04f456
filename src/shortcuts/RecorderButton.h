#pragma once

#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>
#include <optional>

class ShortcutRecordingTap;
namespace platform {
class AlertSound;
}

// The recorder control every shortcut setting shows: a push button whose title is the shortcut.
// Pressing it starts a recording: the title turns to the waiting text, the application's hot keys
// are silenced and the keyboard is taken for the button's window; the next combination is
// accepted, refused, or taken as a request to cancel or to clear. It stores nothing: the owner
// hears what happened and decides.
//
// The view (ShortcutRecorderButton.qml) hands over the button it draws as `item`; the recording
// ends when that item loses the keyboard focus or its window, when the window is hidden, and when
// the application goes to the background. Where the keyboard cannot be taken, the window's own key
// events are used instead, before any shortcut of the window sees them. Main thread only.
class RecorderButton : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The shortcut shown while idle, in its stored form; an accepted capture replaces it.
    Q_PROPERTY(QString shortcut READ shortcutValue WRITE setShortcutValue NOTIFY shortcutChanged)
    Q_PROPERTY(QString waitingTitle READ waitingTitle WRITE setWaitingTitle NOTIFY titleChanged)
    // When not empty, the idle title instead of the shortcut (owners without a shortcut set).
    Q_PROPERTY(QString emptyTitle READ emptyTitleValue WRITE setEmptyTitle NOTIFY titleChanged)
    // A shortcut needs control, option or command (or is F1 to F20); else any key with a label.
    Q_PROPERTY(bool requiresModifier MEMBER m_requiresModifier NOTIFY settingsChanged)
    // Whether Delete and Forward Delete clear the shortcut; without, they do nothing.
    Q_PROPERTY(bool canClear MEMBER m_canClear NOTIFY settingsChanged)
    Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY settingsChanged)
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool recording READ isRecording NOTIFY recordingChanged)

public:
    struct Services {
        ShortcutRecordingTap* tap = nullptr;     // the shared tap when none
        platform::AlertSound* alert = nullptr;   // the platform's when none
    };

    explicit RecorderButton(QObject* parent = nullptr);
    RecorderButton(Services services, QObject* parent = nullptr);
    // A recording still running ends without any report.
    ~RecorderButton() override;

    GlobalShortcut shortcut() const { return m_shortcut; }
    void setShortcut(const GlobalShortcut& shortcut);
    QString shortcutValue() const { return m_shortcut.storageValue(); }
    void setShortcutValue(const QString& value);
    QString waitingTitle() const { return m_waitingTitle; }
    void setWaitingTitle(const QString& title);
    std::optional<QString> emptyTitle() const { return m_emptyTitle; }
    QString emptyTitleValue() const { return m_emptyTitle.value_or(QString()); }
    void setEmptyTitle(const QString& title);
    void setRequiresModifier(bool on) { m_requiresModifier = on; }
    void setCanClear(bool on) { m_canClear = on; }
    void setEnabled(bool on) { m_enabled = on; }
    QQuickItem* item() const { return m_item; }
    void setItem(QQuickItem* item);
    QString title() const;
    bool isRecording() const { return m_recording; }

    // The button's action. Nothing while disabled or already recording, or when the item has no
    // window or cannot take the keyboard focus.
    Q_INVOKABLE void beginRecording();
    Q_INVOKABLE void stopRecording();
    // The view is going away: the recording ends without telling the owner.
    Q_INVOKABLE void dismantle();

    // One key press, and the modifiers held after a change of them (from the tap or the item).
    void handleRecordingKey(qint64 keyCode, GlobalShortcutModifiers modifiers, quint64 flags);
    void handleModifiers(GlobalShortcutModifiers held);

Q_SIGNALS:
    void shortcutChanged();
    void titleChanged();
    void settingsChanged();
    void itemChanged();
    void recordingChanged(bool recording);
    // An accepted shortcut (its stored form) with the event flags of its key press.
    void captured(const QString& shortcut, quint64 flags);
    void invalid();
    // Modifiers were held and let go without a key.
    void notCaptured();
    void cleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void observeExits();
    // Ends a running recording (keys, exits watched, the tap, silenced hot keys) and tells nobody.
    void endRecording();
    ShortcutRecordingTap& tap() const;

    Services m_services;
    GlobalShortcut m_shortcut = GlobalShortcut::keepAwakeDefault;
    QString m_waitingTitle;
    std::optional<QString> m_emptyTitle;
    bool m_requiresModifier = true;
    bool m_canClear = false;
    bool m_enabled = true;
    bool m_recording = false;
    bool m_awaitingKeyForHeldModifiers = false;
    bool m_reportsRecording = true;
    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_keyWindow;
    QList<QMetaObject::Connection> m_itemConnections;
    QList<QMetaObject::Connection> m_observers;
};
