#include "shortcuts/RecorderButton.h"

#include "platform/Platform.h"
#include "platform/input/NativeKeyEvents.h"
#include "platform/ui/AlertSound.h"
#include "shortcuts/ShortcutCapture.h"
#include "shortcuts/ShortcutRecorderSupport.h"
#include "shortcuts/ShortcutRecordingTap.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

namespace Support = ShortcutRecorderSupport;

RecorderButton::RecorderButton(QObject* parent) : RecorderButton(Services{}, parent) {}

RecorderButton::RecorderButton(Services services, QObject* parent) : QObject(parent), m_services(services) {}

RecorderButton::~RecorderButton() {
    if (m_recording)
        endRecording();
}

ShortcutRecordingTap& RecorderButton::tap() const {
    return m_services.tap ? *m_services.tap : ShortcutRecordingTap::shared();
}

void RecorderButton::setShortcut(const GlobalShortcut& shortcut) {
    if (shortcut == m_shortcut)
        return;
    m_shortcut = shortcut;
    Q_EMIT shortcutChanged();
    Q_EMIT titleChanged();
}

void RecorderButton::setShortcutValue(const QString& value) {
    if (const auto parsed = GlobalShortcut::fromStorageValue(value, false))
        setShortcut(*parsed);
}

void RecorderButton::setWaitingTitle(const QString& title) {
    if (title == m_waitingTitle)
        return;
    m_waitingTitle = title;
    Q_EMIT titleChanged();
}

void RecorderButton::setEmptyTitle(const QString& title) {
    const std::optional<QString> value = title.isEmpty() ? std::nullopt : std::optional<QString>(title);
    if (value == m_emptyTitle)
        return;
    m_emptyTitle = value;
    Q_EMIT titleChanged();
}

void RecorderButton::setItem(QQuickItem* item) {
    if (item == m_item)
        return;
    for (const auto& c : std::as_const(m_itemConnections))
        disconnect(c);
    m_itemConnections.clear();
    m_item = item;
    if (item) {
        m_itemConnections << connect(item, &QQuickItem::activeFocusChanged, this, [this](bool focused) {
            if (!focused)
                stopRecording();
        });
        m_itemConnections << connect(item, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
            if (!window)
                stopRecording();
        });
    }
    Q_EMIT itemChanged();
    if (!item)
        stopRecording();
}

QString RecorderButton::title() const {
    return Support::title(m_recording, m_waitingTitle, m_emptyTitle, m_shortcut);
}

void RecorderButton::beginRecording() {
    if (!m_enabled || m_recording)
        return;
    if (!m_item || !m_item->window())
        return;
    if (!m_item->hasActiveFocus()) {
        m_item->forceActiveFocus(Qt::OtherFocusReason);
        if (!m_item->hasActiveFocus())
            return;
    }
    m_recording = true;
    m_awaitingKeyForHeldModifiers = false;
    ShortcutCapture::begin();
    QPointer<RecorderButton> self(this);
    // When the keyboard cannot be taken, the item's own key events serve instead.
    tap().begin(
        [self](qint64 keyCode, GlobalShortcutModifiers modifiers, quint64 flags) {
            if (self && self->m_recording)
                self->handleRecordingKey(keyCode, modifiers, flags);
        },
        m_item->window()->winId(),
        [self](GlobalShortcutModifiers held) {
            if (self && self->m_recording)
                self->handleModifiers(held);
        });
    observeExits();
    Q_EMIT titleChanged();
    Q_EMIT recordingChanged(true);
}

void RecorderButton::observeExits() {
    // Installed last, the filter sees the window's keys before the window's own shortcuts do.
    m_keyWindow = m_item->window();
    m_keyWindow->installEventFilter(this);
    m_observers << connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            stopRecording();
    });
    if (QQuickWindow* window = m_item->window()) {
        m_observers << connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible)
                stopRecording();
        });
    }
}

void RecorderButton::endRecording() {
    m_recording = false;
    m_awaitingKeyForHeldModifiers = false;
    for (const auto& c : std::as_const(m_observers))
        disconnect(c);
    m_observers.clear();
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
    m_keyWindow = nullptr;
    tap().end();
    ShortcutCapture::end();
}

void RecorderButton::stopRecording() {
    if (!m_recording)
        return;
    endRecording();
    Q_EMIT titleChanged();
    if (m_reportsRecording)
        Q_EMIT recordingChanged(false);
}

void RecorderButton::dismantle() {
    m_reportsRecording = false;
    stopRecording();
}

void RecorderButton::handleRecordingKey(qint64 keyCode, GlobalShortcutModifiers modifiers, quint64 flags) {
    m_awaitingKeyForHeldModifiers = false;
    const Support::KeyDecision decision = Support::decide(keyCode, modifiers, flags, m_requiresModifier, m_canClear);
    switch (decision.outcome) {
    case Support::KeyOutcome::cancel:
        stopRecording();
        return;
    case Support::KeyOutcome::clear:
        stopRecording();
        Q_EMIT cleared();
        return;
    case Support::KeyOutcome::ignore:
        return;
    case Support::KeyOutcome::refuseSilently:
        Q_EMIT invalid();
        return;
    case Support::KeyOutcome::refuse: {
        platform::AlertSound& alert = m_services.alert ? *m_services.alert : platform::Platform::shared().alertSound();
        alert.beep();
        Q_EMIT invalid();
        return;
    }
    case Support::KeyOutcome::accept:
        setShortcut(*decision.shortcut);
        stopRecording();
        Q_EMIT captured(decision.shortcut->storageValue(), flags);
        return;
    }
}

void RecorderButton::handleModifiers(GlobalShortcutModifiers held) {
    const Support::HeldModifiers step = Support::modifiersChanged(held, m_awaitingKeyForHeldModifiers);
    m_awaitingKeyForHeldModifiers = step.awaitingKey;
    if (step.reportNotCaptured)
        Q_EMIT notCaptured();
}

// The window's own key events: the way keys come while the keyboard could not be taken. They are
// all the recorder's, so no shortcut of the window acts on a key meant for it.
bool RecorderButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_keyWindow || !m_recording)
        return QObject::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    keyEvent->accept();
    if (type == QEvent::ShortcutOverride)
        return true;
    const auto key = platform::NativeKeyEvents::translate(keyEvent->nativeScanCode(), keyEvent->nativeModifiers());
    if (!key || keyEvent->isAutoRepeat())
        return true;
    const GlobalShortcutModifiers held{static_cast<qint64>(key->modifiers)};
    if (const auto after = ShortcutRecordingTap::heldAfter(key->virtualKeyCode, held, type == QEvent::KeyPress)) {
        handleModifiers(*after);
        return true;
    }
    if (type == QEvent::KeyPress)
        handleRecordingKey(key->virtualKeyCode, held, ShortcutRecordingTap::eventFlags(key->virtualKeyCode, held, key->capsLock));
    return true;
}
