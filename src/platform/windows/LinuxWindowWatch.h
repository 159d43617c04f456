#pragma once

#include "platform/windows/WindowSystem.h"

#include <memory>

class QSocketNotifier;

namespace platform {

struct X11Connection;

// Property changes of the root window (active window, client list, desktops) and of the window
// with the focus (its states), read from an X connection of the watch's own whenever the server
// sends something. Without a connection it is inert.
class LinuxWindowWatch final : public WindowWatch {
    Q_OBJECT
public:
    explicit LinuxWindowWatch(std::unique_ptr<X11Connection> x, QObject* parent = nullptr);
    ~LinuxWindowWatch() override;

    bool isWatching() const override;

private:
    void readEvents();
    void follow(uint32_t window);
    void stop();

    std::unique_ptr<X11Connection> m_x;
    QSocketNotifier* m_notifier = nullptr;
    uint32_t m_followed = 0;
};

} // namespace platform
