#pragma once

#include "settings/feedback/FeedbackKind.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class AppWindow;
class AppWindowsContext;

// The feedback window: a dialog centred on the pointer's screen, with a fresh form each time it is
// asked for.
class FeedbackWindowController : public QObject {
    Q_OBJECT
public:
    explicit FeedbackWindowController(AppWindowsContext& context, QObject* parent = nullptr);
    ~FeedbackWindowController() override;

    void open(FeedbackKind kind);
    void applyLanguage();

    AppWindow* window() const { return m_window; }

private:
    AppWindowsContext& m_context;
    QPointer<AppWindow> m_window;
};
