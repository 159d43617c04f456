#include "platform/windows/LinuxWindowCapture.h"

#include "platform/core/Log.h"
#include "platform/windows/X11Connection.h"

#include <QtCore/QRect>
#include <cstdlib>
#include <cstring>
#include <xcb/composite.h>

namespace platform {

namespace {

// The child of the root that holds the window: the window manager's frame around it.
std::optional<xcb_window_t> topLevel(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
    xcb_window_t current = window;
    for (int depth = 0; depth < 64; ++depth) {
        X11Reply tree(xcb_query_tree_reply(c, xcb_query_tree(c, current), nullptr));
        if (!tree)
            return std::nullopt;
        if (tree->parent == root || tree->parent == XCB_NONE)
            return current;
        current = tree->parent;
    }
    return std::nullopt;
}

} // namespace

LinuxWindowCapture::LinuxWindowCapture(const QByteArray& display) {
    m_x = X11Connection::open(display);
    if (!m_x) {
        qCWarning(lcPlatform) << "window pictures: cannot open the X display";
        return;
    }
    xcb_connection_t* c = m_x->connection;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(m_x->screen);
    X11Reply atom(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(selection.size()), selection.constData()),
                                     nullptr));
    if (atom)
        m_compositingSelection = atom->atom;
    const xcb_query_extension_reply_t* composite = xcb_get_extension_data(c, &xcb_composite_id);
    if (composite && composite->present) {
        // NameWindowPixmap came with version 0.2.
        X11Reply version(xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr));
        m_hasComposite = version && (version->major_version > 0 || version->minor_version >= 2);
    }
}

LinuxWindowCapture::~LinuxWindowCapture() = default;

bool LinuxWindowCapture::isAvailable() const {
    QMutexLocker lock(&m_lock);
    return m_x && !m_x->isBroken();
}

bool LinuxWindowCapture::isCompositing() const {
    if (!m_x || !m_compositingSelection || !m_hasComposite)
        return false;
    X11Reply owner(xcb_get_selection_owner_reply(m_x->connection,
                                              xcb_get_selection_owner(m_x->connection, m_compositingSelection), nullptr));
    return owner && owner->owner != XCB_NONE;
}

std::optional<QImage> LinuxWindowCapture::captureWindow(WindowID id) { return capture(id, true); }

std::optional<QImage> LinuxWindowCapture::captureWindowContent(WindowID id) { return capture(id, false); }

std::optional<QImage> LinuxWindowCapture::capture(WindowID id, bool wholeFrame) {
    QMutexLocker lock(&m_lock);
    if (!m_x || m_x->isBroken() || id == 0)
        return std::nullopt;
    xcb_connection_t* c = m_x->connection;
    const std::optional<xcb_window_t> frame = topLevel(c, m_x->root, id);
    if (!frame)
        return std::nullopt;
    const xcb_window_t target = wholeFrame ? *frame : id;
    X11Reply frameAttributes(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, *frame), nullptr));
    X11Reply attributes(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, target), nullptr));
    X11Reply geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, target), nullptr));
    X11Reply origin(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, target, m_x->root, 0, 0), nullptr));
    // A window that is not drawn has nothing to show (and, redirected, no pixmap).
    if (!frameAttributes || !attributes || !geometry || !origin ||
        frameAttributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    const int width = geometry->width;
    const int height = geometry->height;
    if (width < 2 || height < 2)
        return std::nullopt;

    if (wholeFrame && isCompositing()) {
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        xcb_generic_error_t* error =
            xcb_request_check(c, xcb_composite_name_window_pixmap_checked(c, *frame, pixmap));
        if (!error) {
            const int border = geometry->border_width;
            std::optional<QImage> image = read(pixmap, border, border, width, height, geometry->depth, true);
            xcb_free_pixmap(c, pixmap);
            xcb_flush(c);
            return image;
        }
        std::free(error);
        // A frame the compositor does not redirect is read from the screen like any other.
    }

    // Without a compositor only the part on the screen can be read; the rest stays transparent.
    const QRect onRoot(origin->dst_x, origin->dst_y, width, height);
    const QRect visible = onRoot.intersected(m_x->rootGeometry);
    if (visible.width() < 1 || visible.height() < 1)
        return std::nullopt;
    const std::optional<QImage> part = read(target, visible.x() - onRoot.x(), visible.y() - onRoot.y(),
                                            visible.width(), visible.height(), geometry->depth, false);
    if (!part)
        return std::nullopt;
    if (visible == onRoot)
        return part;
    QImage whole(width, height, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    const QPoint at = visible.topLeft() - onRoot.topLeft();
    for (int y = 0; y < part->height(); ++y)
        std::memcpy(whole.scanLine(at.y() + y) + at.x() * 4, part->constScanLine(y),
                    static_cast<size_t>(part->width()) * 4);
    return whole;
}

std::optional<QImage> LinuxWindowCapture::read(quint32 drawable, int x, int y, int width, int height, int depth,
                                               bool composited) const {
    xcb_connection_t* c = m_x->connection;
    X11Reply image(xcb_get_image_reply(c,
                                    xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<int16_t>(x),
                                                  static_cast<int16_t>(y), static_cast<uint16_t>(width),
                                                  static_cast<uint16_t>(height), ~0u),
                                    nullptr));
    if (!image)
        return std::nullopt;
    // Depths 24 and 32 come as 32 bits per pixel, in the server's byte order (little endian here).
    const int length = xcb_get_image_data_length(image.reply);
    const qsizetype stride = static_cast<qsizetype>(width) * 4;
    if ((depth != 24 && depth != 32) || length < stride * height)
        return std::nullopt;
    // Only a composited window of depth 32 has an alpha channel worth keeping; read from the
    // screen its fourth byte means nothing.
    const QImage::Format format =
        depth == 32 && composited ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage result(width, height, format);
    const uint8_t* data = xcb_get_image_data(image.reply);
    for (int row = 0; row < height; ++row) {
        std::memcpy(result.scanLine(row), data + row * stride, static_cast<size_t>(stride));
        if (format == QImage::Format_RGB32) {
            // This format wants its unused byte set.
            auto* pixels = reinterpret_cast<quint32*>(result.scanLine(row));
            for (int x = 0; x < width; ++x)
                pixels[x] |= 0xff000000u;
        }
    }
    if (result.width() < 2 || result.height() < 2)
        return std::nullopt;
    return result;
}

} // namespace platform
