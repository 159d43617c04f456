#include "settings/SettingsWindowNavigation.h"

#include "input/MouseNavigationSupport.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <bit>

SettingsWindowNavigation::SettingsWindowNavigation(SettingsRouter& router, SettingsRouter::PageTest isPageVisible,
                                                   Claims claims, QObject* parent)
    : QObject(parent), m_router(router), m_isPageVisible(std::move(isPageVisible)), m_claims(std::move(claims)) {}

void SettingsWindowNavigation::attach(QWindow* window) {
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_navigationButtons.clear();
    if (m_window)
        m_window->installEventFilter(this);
}

bool SettingsWindowNavigation::isNavigationAllowed() const {
    if (!m_window || !m_window->isActive())
        return false;
    // A dialog attached to the window, or any modal window of the application.
    if (QGuiApplication::modalWindow())
        return false;
    for (QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other != m_window && other->transientParent() == m_window && other->isVisible() &&
            other->modality() != Qt::NonModal)
            return false;
    }
    return !(m_claims.isMouseButtonCaptureActive && m_claims.isMouseButtonCaptureActive());
}

void SettingsWindowNavigation::goBack() {
    if (isNavigationAllowed())
        m_router.goBack(m_isPageVisible);
}

void SettingsWindowNavigation::goForward() {
    if (isNavigationAllowed())
        m_router.goForward(m_isPageVisible);
}

bool SettingsWindowNavigation::canGoBack() const { return isNavigationAllowed() && m_router.canGoBack(m_isPageVisible); }

bool SettingsWindowNavigation::canGoForward() const {
    return isNavigationAllowed() && m_router.canGoForward(m_isPageVisible);
}

int SettingsWindowNavigation::buttonNumber(Qt::MouseButton button) {
    const auto bits = static_cast<unsigned>(button);
    return bits == 0 ? -1 : std::countr_zero(bits);
}

void SettingsWindowNavigation::forgetReleasedButtons(Qt::MouseButtons held) {
    for (auto it = m_navigationButtons.begin(); it != m_navigationButtons.end();) {
        if (held.testFlag(static_cast<Qt::MouseButton>(1u << *it)))
            ++it;
        else
            it = m_navigationButtons.erase(it);
    }
}

bool SettingsWindowNavigation::handleMouse(QMouseEvent* event) {
    const int number = buttonNumber(event->button());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A press of a button we still wait for means its release went elsewhere.
        m_navigationButtons.remove(number);
        forgetReleasedButtons(event->buttons() & ~Qt::MouseButtons(event->button()));
        const auto direction = MouseNavigationSupport::direction(number);
        if (!direction || !isNavigationAllowed() || (m_claims.radialMenuClaims && m_claims.radialMenuClaims(number)) ||
            (m_claims.buttonShortcutClaims && m_claims.buttonShortcutClaims(number)))
            return false;
        m_navigationButtons.insert(number);
        if (*direction == MouseNavigationDirection::back)
            goBack();
        else
            goForward();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool wasNavigation = m_navigationButtons.remove(number);
        forgetReleasedButtons(event->buttons());
        return wasNavigation;
    }
    case QEvent::MouseMove: {
        forgetReleasedButtons(event->buttons());
        for (const int held : m_navigationButtons) {
            if (event->buttons().testFlag(static_cast<Qt::MouseButton>(1u << held)))
                return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool SettingsWindowNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return handleMouse(static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::ControlModifier || (key->key() != Qt::Key_BracketLeft && key->key() != Qt::Key_BracketRight))
            return false;
        if (!isNavigationAllowed())
            return false;
        if (key->key() == Qt::Key_BracketLeft)
            goBack();
        else
            goForward();
        return true;
    }
    case QEvent::Hide:
        m_navigationButtons.clear();
        return false;
    default:
        return false;
    }
}
