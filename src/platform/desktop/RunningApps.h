#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace platform {

// The applications running in the user's session that show ordinary windows: what a dock or task
// bar would list. Safe to call from any thread.
class RunningApps {
public:
    struct App {
        qint64 pid = 0;
        // WM_CLASS: the class ("Firefox-esr") and the instance ("Navigator").
        QString windowClass;
        QString windowInstance;
        // The desktop-file id the application gives for itself, when it does (without ".desktop").
        QString applicationId;
        // The title of its first window.
        QString title;

        bool operator==(const App&) const = default;
    };

    virtual ~RunningApps() = default;

    // One entry per process, in the order their first windows appeared; empty when the session
    // cannot be read.
    virtual QList<App> runningApplications() = 0;
};

} // namespace platform
