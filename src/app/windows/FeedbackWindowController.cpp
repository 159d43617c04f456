#include "app/windows/FeedbackWindowController.h"

#include "app/look/ViewMemory.h"
#include "app/look/WindowUtilities.h"
#include "app/windows/AppWindow.h"
#include "app/windows/AppWindowsContext.h"
#include "platform/core/Log.h"

using platform::Rect;
using platform::Size;

FeedbackWindowController::FeedbackWindowController(AppWindowsContext& context, QObject* parent)
    : QObject(parent), m_context(context) {}

FeedbackWindowController::~FeedbackWindowController() {
    if (AppWindow* window = m_window.data()) {
        window->disconnect(this);
        delete window;
    }
}

void FeedbackWindowController::open(FeedbackKind kind) {
    m_context.collapseIslandAndClosePopover();
    if (!m_context.hasView(WindowID::feedback))
        return;
    QPointer<FeedbackWindowController> self(this);
    QQuickItem* view = m_context.makeView(
        WindowID::feedback,
        [self] {
            if (self && self->m_window)
                self->m_window->closeWindow();
        },
        rawValue(kind));
    if (!m_window) {
        auto* window = new AppWindow(AppWindow::Style::dialog);
        window->setContentView(view);
        // Each opening shows a fresh form anyway: the closed window goes after a while.
        window->releaseWhenClosedFor(m_context.closedViewLifetimeMs, [window] {
            window->deleteLater();
            ViewMemory::releaseSoon();
        });
        const QSizeF fitting = WindowUtilities::fittingSize(view);
        if (fitting.width() > 0 && fitting.height() > 0)
            window->setContentSize(Size{fitting.width(), fitting.height()});
        // Centred on the screen it opens on, as the platform centres a new dialog.
        const Size size = window->contentSize();
        const Rect visible = m_context.screens.pointerVisibleFrame();
        window->setFrame(
            Rect(visible.midX() - size.width / 2, visible.midY() - size.height / 2, size.width, size.height));
        m_window = window;
    } else {
        // A fresh form every time.
        m_window->setContentView(view);
    }
    m_window->setTitle(m_context.views.title(WindowID::feedback));
    m_window->bringForward();
}

void FeedbackWindowController::applyLanguage() {
    if (m_window)
        m_window->setTitle(m_context.views.title(WindowID::feedback));
}
