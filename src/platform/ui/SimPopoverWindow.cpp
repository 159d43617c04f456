#include "platform/ui/SimPopoverWindow.h"

#include "platform/ui/Screens.h"

namespace platform {

namespace {
int g_nextWindowNumber = 1;
}

SimPopoverWindow::SimPopoverWindow(Clock& clock, const Screens& screens, QObject* parent)
    : PopoverWindow(parent), m_clock(clock), m_screens(screens), m_number(g_nextWindowNumber++) {
    m_frame = Rect(0, 0, m_contentSize.width, m_contentSize.height);
}

SimPopoverWindow::~SimPopoverWindow() {
    if (m_fadeTimer)
        m_clock.cancel(m_fadeTimer);
}

void SimPopoverWindow::show(const Rect& positioningRect, bool animated) {
    if (!m_shown && m_refusesToShow)
        return;
    m_positioningRect = positioningRect;
    if (m_shown) {
        place();
        return;
    }
    Q_EMIT willShow();
    ++m_showCount;
    m_lastShowAnimated = animated;
    m_shown = true;
    place();
}

void SimPopoverWindow::close(bool animated) {
    if (!m_shown)
        return;
    if (m_fadeTimer) {
        // A plain close during the fade ends it at once.
        if (!animated) {
            m_clock.cancel(m_fadeTimer);
            finishClose();
        }
        return;
    }
    m_lastCloseAnimated = animated;
    Q_EMIT willClose();
    if (!m_shown)
        return; // closed from inside willClose()
    if (animated)
        m_fadeTimer = m_clock.schedule(fadeDuration, [this] { finishClose(); });
    else
        finishClose();
}

void SimPopoverWindow::finishClose() {
    m_fadeTimer = 0;
    m_shown = false;
    m_isKey = false;
    m_positioningRect.reset();
    Q_EMIT didClose();
}

void SimPopoverWindow::requestCloseByWindowManager() {
    if (!m_shown || (shouldClose && !shouldClose()))
        return;
    close(true);
}

void SimPopoverWindow::closeBySystem() { close(false); }

void SimPopoverWindow::setFrame(const Rect& frame) {
    m_contentSize = frame.size;
    applyFrame(frame);
}

void SimPopoverWindow::setContentSize(Size size) {
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    if (m_shown && m_positioningRect)
        place();
    else
        applyFrame(Rect(m_frame.minX(), m_frame.maxY() - size.height, size.width, size.height));
}

void SimPopoverWindow::place() { applyFrame(placedFrame(m_contentSize, *m_positioningRect, m_screens)); }

void SimPopoverWindow::applyFrame(const Rect& frame) {
    if (frame == m_frame)
        return;
    const bool sized = frame.size != m_frame.size;
    const bool movedOrigin = frame.origin != m_frame.origin;
    m_frame = frame;
    ++m_frameChanges;
    if (!m_shown)
        return;
    if (movedOrigin)
        Q_EMIT moved();
    if (sized)
        Q_EMIT resized();
}

} // namespace platform
