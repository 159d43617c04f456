#include "scratchpad/ScratchpadPanel.h"

#include "app/hud/OverlayPanel.h"
#include "app/look/ViewEngine.h"
#include "platform/input/PointerPresses.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/ui/Screens.h"
#include "scratchpad/ScratchpadService.h"
#include "scratchpad/ScratchpadSupport.h"
#include "scratchpad/ScratchpadViewModel.h"
#include "scratchpad/ScratchpadViews.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtQuick/QQuickItem>

ScratchpadPanel::ScratchpadPanel(ScratchpadService& service, platform::UserDefaults& defaults, platform::Screens& screens,
                                 platform::WindowSystem& windows, platform::PointerPresses* presses, QQmlEngine* engine)
    : m_service(service), m_defaults(defaults), m_screens(screens), m_windows(windows), m_presses(presses),
      m_engine(engine) {}

ScratchpadPanel::~ScratchpadPanel() {
    if (m_presses)
        m_presses->stop();
}

bool ScratchpadPanel::isOnScreenKeyboard(const QList<platform::WindowInfo>& frontToBack, const platform::Point& point,
                                         qint32 ownPid) {
    // The on-screen keyboards of Linux desktops, by their window class.
    static const QStringList keyboards{QStringLiteral("onboard"), QStringLiteral("florence"),
                                       QStringLiteral("matchbox-keyboard"), QStringLiteral("squeekboard"),
                                       QStringLiteral("kvkbd"), QStringLiteral("xvkbd"), QStringLiteral("caribou")};
    for (const platform::WindowInfo& window : frontToBack) {
        if (!window.isViewable || !window.frame.contains(point) || (window.pid && *window.pid == ownPid))
            continue;
        return keyboards.contains(window.appName.toLower()) || keyboards.contains(window.appInstance.toLower());
    }
    return false;
}

bool ScratchpadPanel::isVisible() const { return m_panel && m_panel->isVisible(); }

bool ScratchpadPanel::isKey() const { return isVisible() && m_panel->isActive(); }

QQuickItem* ScratchpadPanel::view() const { return m_panel ? m_panel->view() : nullptr; }

QQuickItem* ScratchpadPanel::editor() const {
    QQuickItem* root = view();
    return root ? root->findChild<QQuickItem*>(QStringLiteral("editor")) : nullptr;
}

void ScratchpadPanel::ensurePanel() {
    if (m_panel)
        return;
    m_panel = std::make_unique<OverlayPanel>(OverlayPanel::Options{true, false, true});
    m_panel->setTitle(QStringLiteral("Quorvelle"));
    m_panel->setMinimumSize(QSize(int(minimumWidth), int(minimumHeight)));
    QQuickItem* view = ViewEngine::makeView(m_engine ? *m_engine : ViewEngine::shared(), ScratchpadViews::url(QStringLiteral("ScratchpadView")),
                                            new ScratchpadViewModel(m_service, m_defaults), u"scratchpad panel");
    m_panel->setView(view);
    m_panel->installEventFilter(this);
    m_panel->setFrame({0, 0, width, height});
    center();
}

void ScratchpadPanel::center() {
    const platform::Rect current = m_panel->frame();
    m_panel->setFrame(ScratchpadSupport::centeredPanelFrame(current.size, m_screens.pointerVisibleFrame()));
}

void ScratchpadPanel::present() {
    ensurePanel();
    // The window to give the keyboard back to, unless it is already ours.
    const std::optional<platform::WindowID> active = m_windows.activeWindow();
    if (!isVisible())
        m_previousWindow = active && *active != m_panel->windowNumber() ? active : std::nullopt;
    // Within a run the panel reopens where it was left, unless that place has no screen now.
    bool onScreen = false;
    const platform::Rect frame = m_panel->frame();
    for (const platform::Screen& screen : m_screens.screens())
        onScreen = onScreen || screen.visibleFrame.intersects(frame);
    if (!onScreen)
        center();
    if (!isVisible()) {
        m_panel->setOpacity(0);
        auto* fade = new QPropertyAnimation(m_panel.get(), "opacity", m_panel.get());
        fade->setDuration(int(fadeInDuration * 1000));
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    m_panel->makeKeyAndOrderFront();
    if (m_presses && !m_presses->isRunning())
        m_presses->start([this](const QPointF& at) {
            const platform::Point point = platform::LinuxScreens::toGlobal(at);
            m_service.handleOutsideClick(point,
                                         isOnScreenKeyboard(m_windows.windows(), point, qint32(QCoreApplication::applicationPid())));
        });
}

void ScratchpadPanel::dismiss() {
    if (!m_panel || !m_panel->isVisible())
        return;
    m_panel->orderOut();
    if (m_presses)
        m_presses->stop();
    if (m_previousWindow)
        m_windows.requestActivation(*std::exchange(m_previousWindow, std::nullopt));
}

void ScratchpadPanel::focusEditor() {
    QPointer<QQuickItem> target = editor();
    QPointer<OverlayPanel> panel = m_panel.get();
    // On the next turn, once the panel has the keyboard.
    QTimer::singleShot(0, this, [target, panel] {
        if (target && panel && panel->isVisible())
            QMetaObject::invokeMethod(target, "focusAtEnd");
    });
}

void ScratchpadPanel::clearEditorFocus() {
    if (QQuickItem* root = view())
        root->forceActiveFocus();
}

bool ScratchpadPanel::editorIsComposing() const {
    const QQuickItem* target = editor();
    return target && target->property("composing").toBool();
}

bool ScratchpadPanel::clearEditorText() {
    QQuickItem* target = editor();
    return target && QMetaObject::invokeMethod(target, "clearAll");
}

std::optional<platform::Rect> ScratchpadPanel::frame() const {
    if (!m_panel)
        return std::nullopt;
    return m_panel->frame();
}

bool ScratchpadPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_panel.get() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_service.handlePanelKey(key->key(), key->modifiers()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
