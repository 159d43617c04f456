#include "platform/input/LinuxPointerMotion.h"

#include "platform/input/XcbConnection.h"
#include "platform/input/XcbReply.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <xcb/randr.h>
#include <xcb/xtest.h>

namespace platform {

std::unique_ptr<LinuxPointerMotion> LinuxPointerMotion::open() {
    auto x = XcbConnection::open();
    if (!x)
        return nullptr;
    xcb_connection_t* c = x->get();
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (!xtest || !xtest->present)
        return nullptr;
    std::free(xcb_test_get_version_reply(c, xcb_test_get_version(c, 2, 2), nullptr));
    bool hasMonitors = false;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr && randr->present) {
        XcbReply<xcb_randr_query_version_reply_t> version(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
        hasMonitors = version && (version->major_version > 1 || version->minor_version >= 5);
    }
    return std::unique_ptr<LinuxPointerMotion>(new LinuxPointerMotion(std::move(x), hasMonitors));
}

LinuxPointerMotion::LinuxPointerMotion(std::unique_ptr<XcbConnection> x, bool hasMonitors)
    : m_x(std::move(x)), m_hasMonitors(hasMonitors) {}

LinuxPointerMotion::~LinuxPointerMotion() = default;

std::optional<QPointF> LinuxPointerMotion::location() {
    if (m_x->isBroken())
        return std::nullopt;
    xcb_connection_t* c = m_x->get();
    XcbReply<xcb_query_pointer_reply_t> reply(xcb_query_pointer_reply(c, xcb_query_pointer(c, m_x->root()), nullptr));
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return QPointF(reply->root_x, reply->root_y);
}

std::optional<QList<QRectF>> LinuxPointerMotion::activeDisplayBounds() {
    if (m_x->isBroken())
        return std::nullopt;
    xcb_connection_t* c = m_x->get();
    QList<QRectF> bounds;
    if (m_hasMonitors) {
        XcbReply<xcb_randr_get_monitors_reply_t> reply(
            xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, m_x->root(), 1), nullptr));
        if (!reply)
            return std::nullopt;
        for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem; xcb_randr_monitor_info_next(&it))
            bounds.append(QRectF(it.data->x, it.data->y, it.data->width, it.data->height));
        if (!bounds.isEmpty())
            return bounds;
    }
    XcbReply<xcb_get_geometry_reply_t> root(xcb_get_geometry_reply(c, xcb_get_geometry(c, m_x->root()), nullptr));
    if (!root)
        return std::nullopt;
    bounds.append(QRectF(0, 0, root->width, root->height));
    return bounds;
}

bool LinuxPointerMotion::moveTo(QPointF point) {
    if (m_x->isBroken())
        return false;
    xcb_connection_t* c = m_x->get();
    // Detail 0: an absolute position on the root window.
    const xcb_void_cookie_t cookie =
        xcb_test_fake_input_checked(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_x->root(),
                                    static_cast<int16_t>(std::lround(point.x())), static_cast<int16_t>(std::lround(point.y())), 0);
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
        std::free(error);
        return false;
    }
    return true;
}

} // namespace platform
