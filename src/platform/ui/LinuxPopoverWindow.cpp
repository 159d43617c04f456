#include "platform/ui/LinuxPopoverWindow.h"

#include "platform/ui/HelperWindow.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/ui/Screens.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPalette>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

namespace platform {

namespace {
int g_nextWindowNumber = 1;

// The panel's backdrop without blur: the window colour of the desktop's palette under the
// scheme's base fill (black 0.42 on dark, white 0.68 on light).
QColor panelBackground() {
    const QColor material = QGuiApplication::palette().color(QPalette::Window);
    const bool dark = material.lightness() < 128;
    const QColor fill = dark ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const double alpha = dark ? 0.42 : 0.68;
    auto mix = [alpha](int over, int under) { return qRound(over * alpha + under * (1 - alpha)); };
    return QColor(mix(fill.red(), material.red()), mix(fill.green(), material.green()),
                  mix(fill.blue(), material.blue()));
}

WindowEvent::Type mouseType(const QMouseEvent* e, bool down) {
    using T = WindowEvent::Type;
    if (e->button() == Qt::RightButton)
        return down ? T::RightMouseDown : T::RightMouseUp;
    if (e->button() == Qt::LeftButton)
        return down ? T::LeftMouseDown : T::LeftMouseUp;
    return T::Other;
}
} // namespace

class LinuxPopoverWindow::Window final : public QQuickWindow {
public:
    explicit Window(LinuxPopoverWindow* owner) : m_owner(owner) {
        setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setTitle(QStringLiteral("Quorvelle"));
    }

protected:
    void moveEvent(QMoveEvent* e) override {
        QQuickWindow::moveEvent(e);
        if (m_owner->m_shown)
            Q_EMIT m_owner->moved();
    }
    void resizeEvent(QResizeEvent* e) override {
        QQuickWindow::resizeEvent(e);
        if (m_owner->m_content)
            m_owner->m_content->setSize(QSizeF(width(), height()));
        if (m_owner->m_shown)
            Q_EMIT m_owner->resized();
    }
    // Input goes straight to Qt Quick's delivery, past the per-type handlers: look at it here.
    bool event(QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress: {
            m_owner->record(WindowEvent::Type::KeyDown, {});
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && m_owner->m_shown) {
                // One layer at a time: an open drop-down or editor takes Escape first; the
                // popover closes on an Escape nothing inside it used.
                bool used = false;
                if (activeFocusItem()) {
                    e->ignore();
                    QQuickWindow::event(e);
                    used = e->isAccepted();
                }
                if (!used && m_owner->m_shown)
                    Q_EMIT m_owner->escapePressed();
                e->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyRelease:
            m_owner->record(WindowEvent::Type::KeyUp, {});
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            m_owner->record(mouseType(me, e->type() == QEvent::MouseButtonPress), me->position());
            break;
        }
        default:
            break;
        }
        return QQuickWindow::event(e);
    }
    void closeEvent(QCloseEvent* e) override {
        // Only the owner closes the window; the window manager's request goes through its answer.
        e->ignore();
        if (!m_owner->m_shown || (m_owner->shouldClose && !m_owner->shouldClose()))
            return;
        m_owner->close(true);
    }

private:
    LinuxPopoverWindow* m_owner;
};

LinuxPopoverWindow::LinuxPopoverWindow(Clock& clock, const Screens& screens, QObject* parent)
    : PopoverWindow(parent), m_clock(clock), m_screens(screens), m_number(g_nextWindowNumber++),
      m_window(std::make_unique<Window>(this)) {
    m_window->setColor(panelBackground());
    m_content = new QQuickItem(m_window->contentItem());
    m_window->resize(QSize(qRound(m_contentSize.width), qRound(m_contentSize.height)));
    m_content->setSize(QSizeF(m_contentSize.width, m_contentSize.height));

    connect(m_window.get(), &QWindow::activeChanged, this, [this] {
        if (!m_shown || m_closing || m_window->isActive())
            return;
        // Focus went to another application, not to one of our windows (nor is on its way back).
        if (!QGuiApplication::focusWindow() && !inputFocusIsOurs()) {
            // Only a press can be on one of our status items, which then toggles the panel itself.
            if (pointerButtonIsDown())
                Q_EMIT mouseDownOutside(m_screens.mouseLocation());
            else
                Q_EMIT focusLeftForElsewhere();
        }
    });
}

LinuxPopoverWindow::~LinuxPopoverWindow() { stopFade(); }

QQuickWindow* LinuxPopoverWindow::quickWindow() const { return m_window.get(); }

bool LinuxPopoverWindow::isShown() const { return m_shown; }

void LinuxPopoverWindow::show(const Rect& positioningRect, bool animated) {
    m_positioningRect = positioningRect;
    const Rect target = placedFrame(m_contentSize, positioningRect, m_screens);
    if (m_shown) {
        applyGeometry(target);
        return;
    }
    Q_EMIT willShow();
    stopFade();
    m_closing = false;
    applyGeometry(target);
    m_shown = true;
    m_window->setOpacity(animated ? 0.0 : 1.0);
    // Kept out of task lists and pagers; the window manager forgets that at every hide.
    markHelperWindow(m_window.get());
    m_window->show();
    if (animated) {
        m_fade = new QVariantAnimation(this);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
        m_fade->setDuration(qRound(fadeDuration * 1000));
        connect(m_fade, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { m_window->setOpacity(v.toDouble()); });
        m_fade->start(QAbstractAnimation::DeleteWhenStopped);
        connect(m_fade, &QObject::destroyed, this, [this] { m_fade = nullptr; });
    }
}

void LinuxPopoverWindow::close(bool animated) {
    if (!m_shown)
        return;
    if (m_closing) {
        // A plain close during the fade ends it at once.
        if (!animated) {
            stopFade();
            finishClose();
        }
        return;
    }
    m_closing = true;
    stopFade();
    Q_EMIT willClose();
    if (!m_shown || !m_closing)
        return; // finished from inside willClose()
    if (!animated) {
        finishClose();
        return;
    }
    m_fade = new QVariantAnimation(this);
    m_fade->setStartValue(m_window->opacity());
    m_fade->setEndValue(0.0);
    m_fade->setDuration(qRound(fadeDuration * 1000));
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { m_window->setOpacity(v.toDouble()); });
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        m_fade = nullptr;
        finishClose();
    });
    m_fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void LinuxPopoverWindow::stopFade() {
    if (!m_fade)
        return;
    QVariantAnimation* fade = m_fade;
    m_fade = nullptr;
    fade->disconnect(this);
    fade->stop();
}

void LinuxPopoverWindow::finishClose() {
    m_shown = false;
    m_closing = false;
    m_positioningRect.reset();
    m_window->hide();
    m_window->setOpacity(1.0);
    Q_EMIT didClose();
}

Rect LinuxPopoverWindow::frame() const { return LinuxScreens::toGlobal(QRectF(m_window->geometry())); }

void LinuxPopoverWindow::setFrame(const Rect& frame) {
    m_contentSize = frame.size;
    applyGeometry(frame);
}

void LinuxPopoverWindow::applyGeometry(const Rect& frame) {
    const QRect target = LinuxScreens::toQt(frame).toRect();
    if (target != m_window->geometry())
        m_window->setGeometry(target);
}

void LinuxPopoverWindow::setContentSize(Size size) {
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    if (m_shown && m_positioningRect) {
        applyGeometry(placedFrame(size, *m_positioningRect, m_screens));
        return;
    }
    m_window->resize(QSize(qRound(size.width), qRound(size.height)));
}

void LinuxPopoverWindow::makeKey() {
    if (m_shown)
        m_window->requestActivate();
}

void LinuxPopoverWindow::record(WindowEvent::Type type, QPointF qtPosition) {
    WindowEvent e;
    e.type = type;
    e.windowNumber = m_number;
    e.timestamp = m_clock.uptime();
    e.locationInWindow = Point{qtPosition.x(), m_window->height() - qtPosition.y()};
    m_event = e;
}

} // namespace platform
