#pragma once

#include <QtCore/QString>
#include <memory>

namespace testsupport {

// The desktop portal's Settings interface (org.freedesktop.portal.Desktop) on a private bus,
// served from its own thread. Read answers a setting wrapped in two variants as the real portal
// does, or a NotFound error for a setting it does not hold; a change emits SettingChanged.
class FakeDesktopPortal {
public:
    // Serves on the bus at `address` (by default the session bus of the test run).
    explicit FakeDesktopPortal(const QString& address = QString());
    ~FakeDesktopPortal();

    bool isRunning() const;
    // Sets a number setting (color-scheme, contrast ...) and announces it.
    void setSetting(const QString& group, const QString& key, uint value);
    // How many Read calls have been answered.
    int reads() const;

    struct State;

private:
    std::unique_ptr<State> d;
};

} // namespace testsupport
