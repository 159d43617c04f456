#pragma once

#include "platform/ui/Screens.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <optional>

class AppWindow;
class AppWindowsContext;

// The settings window: made once and reused, placed on the popover's screen (else the pointer's)
// beside or away from the popover, its size kept in the settings as the user resizes it. It holds
// the regular activation policy while it is open.
class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    explicit SettingsWindowController(AppWindowsContext& context, QObject* parent = nullptr);
    ~SettingsWindowController() override;

    void open();
    // Places a tour window and the settings window beside each other, while settings is shown.
    void positionTourBeside(AppWindow* tour);
    void applyLanguage();

    AppWindow* window() const { return m_window; }
    bool keepsAppRegular() const { return m_keepsAppRegular; }

private:
    void position(AppWindow* window, bool force, const std::optional<platform::Screen>& screen);
    void saveSize(AppWindow* window);
    void windowWillClose(AppWindow* window);

    AppWindowsContext& m_context;
    QPointer<AppWindow> m_window;
    bool m_keepsAppRegular = false;
};
