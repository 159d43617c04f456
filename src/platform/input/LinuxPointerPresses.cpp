#include "platform/input/LinuxPointerPresses.h"

#include "platform/input/XcbConnection.h"
#include "platform/input/XcbReply.h"

#include <xcb/xinput.h>

namespace platform {

LinuxPointerPresses::LinuxPointerPresses() = default;

LinuxPointerPresses::~LinuxPointerPresses() { stop(); }

bool LinuxPointerPresses::start(Handler handler) {
    stop();
    std::unique_ptr<XcbConnection> connection = XcbConnection::open();
    if (!connection)
        return false;
    xcb_connection_t* c = connection->get();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present)
        return false;
    XcbReply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 0), nullptr));
    if (!version || version->major_version < 2)
        return false;

    struct {
        xcb_input_event_mask_t head;
        quint32 mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
    xcb_void_cookie_t selected = xcb_input_xi_select_events_checked(c, connection->root(), 1, &selection.head);
    if (xcb_generic_error_t* error = xcb_request_check(c, selected)) {
        free(error);
        return false;
    }
    m_opcode = extension->major_opcode;
    m_handler = std::move(handler);
    connection->setEventHandler([this, c, root = connection->root()](xcb_generic_event_t* event) {
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
            return;
        auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
        if (generic->extension != m_opcode || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
            return;
        const auto* press = reinterpret_cast<xcb_input_raw_button_press_event_t*>(event);
        // Buttons 4 to 7 are wheel steps.
        if (press->detail >= 4 && press->detail <= 7)
            return;
        XcbReply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr));
        if (!pointer || !m_handler)
            return;
        m_handler(QPointF(pointer->root_x, pointer->root_y));
    });
    m_connection = std::move(connection);
    return true;
}

void LinuxPointerPresses::stop() {
    m_connection.reset();
    m_handler = nullptr;
}

} // namespace platform
