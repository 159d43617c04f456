#pragma once

#include "platform/ui/PopoverWindow.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

class MenuPanelContent;
class MenuPanelFocus;
class MenuPanelModel;
class PanelInteractionState;
class PopoverController;

namespace platform {
class Screens;
class UserDefaults;
} // namespace platform

// The menu panel in the status item's popover: the panel's model for the whole run, its view in
// the popover's window once that window exists, the window's size following the panel, and what
// the popover does told to the panel (shown, moving between items, the screen it hangs on, the
// end of an interaction). The popover asks the panel which metric is open and whether it may close.
class MenuPanelHost : public QObject {
    Q_OBJECT
public:
    MenuPanelHost(PopoverController& popover, platform::UserDefaults& defaults, platform::Screens& screens,
                  MenuPanelFocus& focus, PanelInteractionState& interaction, MenuPanelContent& content,
                  QObject* parent = nullptr);
    // Over the shared focus, interaction state and content.
    MenuPanelHost(PopoverController& popover, platform::UserDefaults& defaults, platform::Screens& screens,
                  QObject* parent = nullptr);
    ~MenuPanelHost() override;

    MenuPanelModel& model() { return *m_model; }
    // The panel's view, once the window that holds it exists (a simulated window holds none).
    QQuickItem* view() const { return m_view; }

private:
    void install(platform::PopoverWindow& window);
    void resizeWindow();

    PopoverController& m_popover;
    MenuPanelFocus& m_focus;
    PanelInteractionState& m_interaction;
    MenuPanelModel* m_model;
    QPointer<platform::PopoverWindow> m_window;
    QPointer<QQuickItem> m_view;
};
