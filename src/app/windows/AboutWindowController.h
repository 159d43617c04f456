#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class AppWindow;
class AppWindowsContext;

// The about panel: made once on the pointer's screen, as large as its texts, in the interface
// language. It does not touch the island or the popover.
class AboutWindowController : public QObject {
    Q_OBJECT
public:
    explicit AboutWindowController(AppWindowsContext& context, QObject* parent = nullptr);
    ~AboutWindowController() override;

    void show();
    // The panel's texts, title and size in the current language.
    void applyLanguage();

    AppWindow* window() const { return m_window; }

private:
    AppWindowsContext& m_context;
    QPointer<AppWindow> m_window;
};
