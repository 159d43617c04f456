#include "platform/hw/LinuxDisplays.h"

#include "platform/input/XcbConnection.h"
#include "platform/input/XcbReply.h"

#include <cstdlib>
#include <memory>
#include <xcb/randr.h>

namespace platform {

LinuxDisplays::LinuxDisplays(QObject* parent) : Displays(parent), m_x(XcbConnection::open()) {
    if (!m_x)
        return;
    xcb_connection_t* c = m_x->get();
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (!randr || !randr->present) {
        m_x.reset();
        return;
    }
    m_randrEvent = randr->first_event;
    std::free(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
    xcb_randr_select_input(c, m_x->root(),
                           XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE |
                               XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE);
    xcb_flush(c);
    m_x->setEventHandler([this](xcb_generic_event_t* event) {
        const quint8 type = event->response_type & 0x7f;
        if (type == m_randrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == m_randrEvent + XCB_RANDR_NOTIFY)
            Q_EMIT configurationChanged();
    });
}

LinuxDisplays::~LinuxDisplays() = default;

std::optional<QList<OnlineDisplay>> LinuxDisplays::onlineDisplays() const {
    if (!m_x || m_x->isBroken())
        return std::nullopt;
    xcb_connection_t* c = m_x->get();
    XcbReply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(c, xcb_randr_get_screen_resources_current(c, m_x->root()), nullptr));
    if (!resources)
        return std::nullopt;
    const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    QList<xcb_randr_get_output_info_cookie_t> cookies;
    for (int i = 0; i < count; ++i)
        cookies.append(xcb_randr_get_output_info(c, outputs[i], resources->config_timestamp));
    QList<OnlineDisplay> displays;
    for (const auto& cookie : std::as_const(cookies)) {
        XcbReply<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(c, cookie, nullptr));
        if (!info || info->connection != XCB_RANDR_CONNECTION_CONNECTED)
            continue;
        OnlineDisplay display;
        display.name = QString::fromUtf8(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
                                         xcb_randr_get_output_info_name_length(info.get()));
        display.builtIn = isBuiltInConnector(display.name);
        if (info->crtc != XCB_NONE) {
            XcbReply<xcb_randr_get_crtc_info_reply_t> crtc(
                xcb_randr_get_crtc_info_reply(c, xcb_randr_get_crtc_info(c, info->crtc, resources->config_timestamp), nullptr));
            if (crtc && crtc->width > 0 && crtc->height > 0) {
                display.active = true;
                display.bounds = QRect(crtc->x, crtc->y, crtc->width, crtc->height);
            }
        }
        displays.append(display);
    }
    return displays;
}

} // namespace platform
