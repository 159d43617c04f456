#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <memory>
#include <optional>

namespace testsupport {

// Top-level windows that a test makes on an X connection of its own ($DISPLAY), for the session's
// window manager to manage. Every wait polls the server until the window manager has done its
// part, for at most five seconds. The windows go with the object, and the desktop that was shown
// when it was made is shown again. They take part in WM_DELETE_WINDOW: a window asked to close
// goes away the next time this object reads from the server.
class X11TestWindows {
public:
    struct Options {
        QString title = QStringLiteral("Test window");
        QString appClass = QStringLiteral("QuorvelleTest");
        std::optional<qint32> pid = std::nullopt; // _NET_WM_PID; none leaves it unset
        std::optional<quint32> desktop = std::nullopt;
        QRect geometry{100, 100, 320, 200};
        bool icccmTitleOnly = false; // WM_NAME (Latin-1) instead of _NET_WM_NAME
        std::optional<quint32> transientFor = std::nullopt;
        // Drawn with a known picture instead of plain white: the left half red, the right half
        // blue, a green square of a quarter of the height in the middle.
        bool painted = false;
    };

    X11TestWindows();
    ~X11TestWindows();
    X11TestWindows(const X11TestWindows&) = delete;
    X11TestWindows& operator=(const X11TestWindows&) = delete;

    bool isConnected() const;
    // Makes and maps a window and waits until the window manager lists it (and has put it on its
    // desktop); 0 when that does not happen.
    quint32 create(const Options& options);
    void destroy(quint32 window);
    // Asks the window manager to put the window in full screen or take it out, and waits for it.
    bool setFullscreen(quint32 window, bool on);
    // The window's client area in root coordinates, as the server has it now.
    QRect rootGeometry(quint32 window) const;
    // The window's frame extents (left, right, top, bottom).
    QList<int> frameExtents(quint32 window) const;
    QList<quint32> clientList() const;
    std::optional<quint32> desktopOf(quint32 window) const;
    int currentDesktop() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace testsupport
