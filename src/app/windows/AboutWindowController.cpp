#include "app/windows/AboutWindowController.h"

#include "app/look/ViewEngine.h"
#include "app/look/ViewMemory.h"
#include "app/look/WindowUtilities.h"
#include "app/windows/AboutPanel.h"
#include "app/windows/AppWindow.h"
#include "app/windows/AppWindowsContext.h"
#include "app/windows/AppWindowsSupport.h"
#include "app/windows/AppWindowsViews.h"
#include "core/localization/L10n.h"
#include "platform/core/Log.h"

#include <QtCore/QtMath>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

using platform::Rect;
using platform::Size;

namespace {
// The largest side Qt allows a window.
constexpr int largestWindowSide = (1 << 24) - 1;
} // namespace

AboutWindowController::AboutWindowController(AppWindowsContext& context, QObject* parent)
    : QObject(parent), m_context(context) {}

AboutWindowController::~AboutWindowController() { delete m_window.data(); }

void AboutWindowController::show() {
    if (!m_window) {
        QQmlEngine& engine = m_context.engine ? *m_context.engine : ViewEngine::shared();
        QQmlComponent component(&engine, AppWindowsViews::url(QStringLiteral("AboutView")));
        QObject* made = component.create();
        auto* view = qobject_cast<QQuickItem*>(made);
        if (!view) {
            qCWarning(lcApp).noquote() << "about view not made:" << component.errorString();
            delete made;
            return;
        }
        QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
        auto* window = new AppWindow(AppWindow::Style::dialog);
        window->setContentView(view);
        // Reused when asked for again soon; otherwise it goes, and the next About makes it anew.
        window->releaseWhenClosedFor(m_context.closedViewLifetimeMs, [window] {
            window->deleteLater();
            ViewMemory::releaseSoon();
        });
        m_window = window;
        applyLanguage();
        // Centred on the pointer's screen, where the platform puts its about panel.
        const Size size = window->contentSize();
        const platform::Point origin = AppWindowsSupport::introOrigin(size, m_context.screens.pointerVisibleFrame());
        window->setFrame(Rect(origin.x, origin.y, size.width, size.height));
    } else {
        applyLanguage();
    }
    m_window->bringForward();
}

void AboutWindowController::applyLanguage() {
    AppWindow* window = m_window;
    QQuickItem* view = window ? window->contentView() : nullptr;
    if (!view)
        return;
    window->setTitle(L10n::shared().s().menuAbout);
    const AboutPanel::Content content = AboutPanel::content(m_context.bundle, L10n::shared().s());
    bool changed = false;
    for (const auto& [name, text] : {std::pair{"appName", content.appName}, std::pair{"versionText", content.versionText},
                                     std::pair{"credits", content.credits}, std::pair{"copyrightText", content.copyrightText}}) {
        if (view->property(name).toString() != text) {
            view->setProperty(name, text);
            changed = true;
        }
    }
    if (!changed)
        return;
    // The panel is as large as its texts; its top edge stays where it is.
    const QSizeF fitting = WindowUtilities::fittingSize(view);
    const QSize fixed(qCeil(fitting.width()), qCeil(fitting.height()));
    if (window->minimumSize() == fixed && window->maximumSize() == fixed)
        return;
    const bool shown = window->isVisible();
    const Rect frame = shown ? window->frame() : Rect();
    if (!window->minimumSize().isEmpty()) {
        // Loosen the former fixed size first, whichever way the panel grows.
        window->setMinimumSize(QSize(0, 0));
        window->setMaximumSize(QSize(largestWindowSide, largestWindowSide));
    }
    window->setContentSize(Size{double(fixed.width()), double(fixed.height())});
    window->setMinimumSize(fixed);
    window->setMaximumSize(fixed);
    if (shown)
        window->setFrame(Rect(frame.minX(), frame.maxY() - fixed.height(), fixed.width(), fixed.height()));
}
