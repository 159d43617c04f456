#pragma once

#include "platform/ui/Menu.h"

#include <QtCore/QObject>
#include <memory>

namespace platform {
class Platform;
class StatusItem;
} // namespace platform

class StatusItemController;

// The application's delegate: brings the services up in order at launch, owns the status item
// controller, and stops everything in order at quit.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(platform::Platform& platform, QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    StatusItemController* statusController() const { return m_statusController.get(); }

    // Menu actions.
    void quitApp();

    // The context menu of a right click, built anew for each showing.
    platform::Menu buildContextMenu();

private:
    void presentContextMenu(platform::StatusItem* from);

    platform::Platform& m_platform;
    std::unique_ptr<StatusItemController> m_statusController;
    bool m_terminated = false;
};

// The application's delegate while one exists.
AppDelegate* appDelegate();
