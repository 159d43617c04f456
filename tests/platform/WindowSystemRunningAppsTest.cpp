#include "TestEnvironment.h"
#include "platform/desktop/WindowSystemRunningApps.h"
#include "platform/windows/LinuxWindowSystem.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using platform::RunningApps;

namespace {

// A client of the test's own on the X display that makes windows the window manager takes in.
class Client {
public:
    Client() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~Client() { xcb_disconnect(m_c); }

    bool ok() const { return !xcb_connection_has_error(m_c); }

    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    xcb_window_t window() {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const xcb_window_t id = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, id, screen->root, 0, 0, 120, 80, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, 0, nullptr);
        return id;
    }

    void set(xcb_window_t window, const char* name, xcb_atom_t type, int format, const void* data, int count) {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, atom(name), type, uint8_t(format), uint32_t(count), data);
    }
    void setText(xcb_window_t window, const char* name, const char* type, const QByteArray& text) {
        set(window, name, atom(type), 8, text.constData(), int(text.size()));
    }
    void setPid(xcb_window_t window, quint32 pid) { set(window, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, &pid, 1); }
    void setAtom(xcb_window_t window, const char* name, const char* value) {
        const xcb_atom_t a = atom(value);
        set(window, name, XCB_ATOM_ATOM, 32, &a, 1);
    }

    void map(xcb_window_t window) { xcb_map_window(m_c, window); }
    void flush() { xcb_flush(m_c); }

private:
    xcb_connection_t* m_c;
};

QList<RunningApps::App> ours(const QList<RunningApps::App>& apps) {
    QList<RunningApps::App> list;
    for (const auto& app : apps)
        if (app.pid > 3999000 && app.pid < 3999100)
            list.append(app);
    return list;
}

TEST(WindowSystemRunningApps, ListsProcessesWithNormalTaskBarWindowsInTheWindowManagersOrder) {
    QUORVELLE_REQUIRE(!qEnvironmentVariableIsEmpty("DISPLAY"), "an X display");
    Client x;
    ASSERT_TRUE(x.ok());

    const xcb_window_t editor = x.window();
    x.setPid(editor, 3999001);
    x.setText(editor, "WM_CLASS", "STRING", QByteArray("editor\0Editor\0", 14));
    x.setText(editor, "_NET_WM_NAME", "UTF8_STRING", "Notes – ünïcode ✓");
    x.setText(editor, "_GTK_APPLICATION_ID", "UTF8_STRING", "org.example.Editor");
    const xcb_window_t editorSecond = x.window(); // a second window of the same process
    x.setPid(editorSecond, 3999001);
    const xcb_window_t palette = x.window();
    x.setPid(palette, 3999002);
    x.setAtom(palette, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY");
    const xcb_window_t helper = x.window();
    x.setPid(helper, 3999003);
    x.setAtom(helper, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_window_t files = x.window();
    x.setPid(files, 3999004);
    x.setAtom(files, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL");
    x.setText(files, "_KDE_NET_WM_DESKTOP_FILE", "STRING", "org.kde.dolphin");
    for (const xcb_window_t w : {editor, editorSecond, palette, helper, files})
        x.map(w);
    x.flush();

    platform::LinuxWindowSystem system;
    platform::WindowSystemRunningApps running(system);
    QList<RunningApps::App> apps;
    QDeadlineTimer deadline(10000);
    do {
        apps = ours(running.runningApplications());
        if (apps.size() == 2)
            break;
        QThread::msleep(20);
    } while (!deadline.hasExpired());

    ASSERT_EQ(apps.size(), 2);
    EXPECT_EQ(apps.at(0), (RunningApps::App{3999001, QStringLiteral("Editor"), QStringLiteral("editor"),
                                            QStringLiteral("org.example.Editor"), QStringLiteral("Notes – ünïcode ✓")}));
    EXPECT_EQ(apps.at(1).pid, 3999004);
    EXPECT_EQ(apps.at(1).applicationId, QStringLiteral("org.kde.dolphin"));
}

TEST(WindowSystemRunningApps, WithoutADisplayTheListIsEmpty) {
    platform::LinuxWindowSystem system(":987654");
    EXPECT_TRUE(platform::WindowSystemRunningApps(system).runningApplications().isEmpty());
}

} // namespace
