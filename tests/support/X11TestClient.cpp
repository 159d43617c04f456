#include "X11TestClient.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <cstdlib>
#include <xcb/xcb.h>

namespace testsupport {

struct X11TestClient::State {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_screen_t* screen = nullptr;
};

X11TestClient::X11TestClient() : d(std::make_unique<State>()) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    d->connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(d->connection)) {
        xcb_disconnect(d->connection);
        d->connection = nullptr;
        return;
    }
    d->screen = xcb_setup_roots_iterator(xcb_get_setup(d->connection)).data;
    d->root = d->screen->root;
}

X11TestClient::~X11TestClient() {
    if (d->connection)
        xcb_disconnect(d->connection);
}

bool X11TestClient::isConnected() const { return d->connection != nullptr; }

quint32 X11TestClient::createWindow() {
    if (!d->connection)
        return 0;
    const xcb_window_t window = xcb_generate_id(d->connection);
    xcb_create_window(d->connection, XCB_COPY_FROM_PARENT, window, d->root, 10, 10, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, d->screen->root_visual, 0, nullptr);
    xcb_map_window(d->connection, window);
    xcb_flush(d->connection);
    const bool viewable = QTest::qWaitFor(
        [&] {
            xcb_get_window_attributes_reply_t* reply =
                xcb_get_window_attributes_reply(d->connection, xcb_get_window_attributes(d->connection, window), nullptr);
            const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(reply);
            return shown;
        },
        5000);
    return viewable ? window : 0;
}

void X11TestClient::destroyWindow(quint32 window) {
    xcb_destroy_window(d->connection, window);
    xcb_flush(d->connection);
}

bool X11TestClient::grabKey(quint8 keycode, quint16 modifiers) {
    xcb_generic_error_t* error = xcb_request_check(
        d->connection, xcb_grab_key_checked(d->connection, 1, d->root, modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                            XCB_GRAB_MODE_ASYNC));
    std::free(error);
    return error == nullptr;
}

bool X11TestClient::grabKeyboard() {
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
        d->connection,
        xcb_grab_keyboard(d->connection, 0, d->root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const bool ok = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return ok;
}

void X11TestClient::ungrabKeyboard() {
    xcb_ungrab_keyboard(d->connection, XCB_CURRENT_TIME);
    // A round trip: the server has handled the ungrab before anyone grabs next.
    std::free(xcb_get_input_focus_reply(d->connection, xcb_get_input_focus(d->connection), nullptr));
}

bool X11TestClient::numLockOn() {
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(d->connection, xcb_query_pointer(d->connection, d->root), nullptr);
    const bool on = reply && (reply->mask & XCB_MOD_MASK_2);
    std::free(reply);
    return on;
}

namespace {
bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
} // namespace

bool X11TestClient::xdotool(const QStringList& arguments) { return run(QStringLiteral("xdotool"), arguments); }
bool X11TestClient::setxkbmap(const QStringList& arguments) { return run(QStringLiteral("setxkbmap"), arguments); }

} // namespace testsupport
