#pragma once

#include <QtCore/QStringList>
#include <memory>

namespace testsupport {

// Another X client for tests of our own X11 code: it makes windows, takes key combinations or the
// whole keyboard as other programs would, reads the lock state, and sends keys through xdotool.
class X11TestClient {
public:
    X11TestClient();
    ~X11TestClient();
    X11TestClient(const X11TestClient&) = delete;
    X11TestClient& operator=(const X11TestClient&) = delete;

    // Whether an X display answered.
    bool isConnected() const;

    // A mapped window; waits until it is viewable. 0 on failure.
    quint32 createWindow();
    void destroyWindow(quint32 window);
    // Passive grab on the root window of an X keycode with an exact modifier mask.
    bool grabKey(quint8 keycode, quint16 modifiers);
    bool grabKeyboard();
    void ungrabKeyboard();
    // Whether Num Lock is on now.
    bool numLockOn();

    // Runs xdotool with the arguments and waits for it; false when it failed or is missing.
    static bool xdotool(const QStringList& arguments);
    static bool setxkbmap(const QStringList& arguments);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace testsupport
