#pragma once

#include "settings/SettingsRouter.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QWindow>
#include <functional>

class QMouseEvent;

// Back and forward in the settings window from the keyboard (Ctrl+[ and Ctrl+]) and from the
// mouse's side buttons, allowed only while the window is the active one, no dialog is attached
// to it or runs modally, and no control is recording a mouse button.
//
// A side-button press used for navigation is swallowed together with its drags and its release.
// The window also forgets a press whose release never reached it (the release went elsewhere):
// the next mouse event that shows the button up clears it, so no later release of that button is
// taken for the end of the old press.
class SettingsWindowNavigation : public QObject {
    Q_OBJECT
public:
    // What other features may claim: a control recording a mouse button, and buttons bound to
    // the radial menu or to a mouse-button shortcut. Missing means nothing is claimed.
    struct Claims {
        std::function<bool()> isMouseButtonCaptureActive;
        std::function<bool(int buttonNumber)> radialMenuClaims;
        std::function<bool(int buttonNumber)> buttonShortcutClaims;
    };

    SettingsWindowNavigation(SettingsRouter& router, SettingsRouter::PageTest isPageVisible, Claims claims = {},
                             QObject* parent = nullptr);

    // Watches `window` (none to stop): installs itself as its event filter.
    void attach(QWindow* window);
    QWindow* window() const { return m_window; }

    bool isNavigationAllowed() const;
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;

    // The mouse's button numbering: 0 left, 1 right, 2 middle, 3 back, 4 forward, then the rest.
    static int buttonNumber(Qt::MouseButton button);
    // The buttons whose press was used for navigation and whose release is still awaited.
    const QSet<int>& navigationButtons() const { return m_navigationButtons; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleMouse(QMouseEvent* event);
    void forgetReleasedButtons(Qt::MouseButtons held);

    SettingsRouter& m_router;
    SettingsRouter::PageTest m_isPageVisible;
    Claims m_claims;
    QPointer<QWindow> m_window;
    QSet<int> m_navigationButtons;
};
