#include "platform/windows/LinuxWindowSystem.h"

#include "platform/core/Log.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/windows/LinuxWindowWatch.h"
#include "platform/windows/X11Connection.h"

#include <cstdlib>
#include <vector>
#include <xcb/xcb_icccm.h>

namespace platform {

namespace {

WindowStates statesFrom(const xcb_ewmh_connection_t& e, const xcb_ewmh_get_atoms_reply_t& atoms) {
    WindowStates s;
    for (uint32_t i = 0; i < atoms.atoms_len; ++i) {
        const xcb_atom_t a = atoms.atoms[i];
        if (a == e._NET_WM_STATE_HIDDEN)
            s.hidden = true;
        else if (a == e._NET_WM_STATE_FULLSCREEN)
            s.fullscreen = true;
        else if (a == e._NET_WM_STATE_ABOVE)
            s.above = true;
        else if (a == e._NET_WM_STATE_BELOW)
            s.below = true;
        else if (a == e._NET_WM_STATE_STICKY)
            s.sticky = true;
        else if (a == e._NET_WM_STATE_SKIP_TASKBAR)
            s.skipTaskbar = true;
        else if (a == e._NET_WM_STATE_SKIP_PAGER)
            s.skipPager = true;
        else if (a == e._NET_WM_STATE_MAXIMIZED_VERT)
            s.maximizedVertically = true;
        else if (a == e._NET_WM_STATE_MAXIMIZED_HORZ)
            s.maximizedHorizontally = true;
        else if (a == e._NET_WM_STATE_SHADED)
            s.shaded = true;
        else if (a == e._NET_WM_STATE_MODAL)
            s.modal = true;
        else if (a == e._NET_WM_STATE_DEMANDS_ATTENTION)
            s.demandsAttention = true;
    }
    return s;
}

// The first type of the list that we know: the list is in the client's order of preference.
std::optional<WindowType> typeFrom(const xcb_ewmh_connection_t& e, const xcb_ewmh_get_atoms_reply_t& atoms) {
    const std::pair<xcb_atom_t, WindowType> known[] = {
        {e._NET_WM_WINDOW_TYPE_NORMAL, WindowType::Normal},
        {e._NET_WM_WINDOW_TYPE_DIALOG, WindowType::Dialog},
        {e._NET_WM_WINDOW_TYPE_UTILITY, WindowType::Utility},
        {e._NET_WM_WINDOW_TYPE_TOOLBAR, WindowType::Toolbar},
        {e._NET_WM_WINDOW_TYPE_MENU, WindowType::Menu},
        {e._NET_WM_WINDOW_TYPE_DROPDOWN_MENU, WindowType::Menu},
        {e._NET_WM_WINDOW_TYPE_POPUP_MENU, WindowType::Menu},
        {e._NET_WM_WINDOW_TYPE_SPLASH, WindowType::Splash},
        {e._NET_WM_WINDOW_TYPE_DOCK, WindowType::Dock},
        {e._NET_WM_WINDOW_TYPE_DESKTOP, WindowType::Desktop},
        {e._NET_WM_WINDOW_TYPE_NOTIFICATION, WindowType::Notification},
    };
    for (uint32_t i = 0; i < atoms.atoms_len; ++i) {
        for (const auto& [atom, type] : known) {
            if (atoms.atoms[i] == atom)
                return type;
        }
    }
    return atoms.atoms_len > 0 ? std::optional(WindowType::Other) : std::nullopt;
}

QList<WindowID> clientList(X11Connection& x, bool stacking) {
    QList<WindowID> ids;
    xcb_ewmh_get_windows_reply_t list;
    const xcb_get_property_cookie_t cookie = stacking ? xcb_ewmh_get_client_list_stacking(&x.ewmh, x.screen)
                                                      : xcb_ewmh_get_client_list(&x.ewmh, x.screen);
    if (!xcb_ewmh_get_windows_reply(&x.ewmh, cookie, &list, nullptr))
        return ids;
    ids.reserve(static_cast<qsizetype>(list.windows_len));
    for (uint32_t i = 0; i < list.windows_len; ++i)
        ids.append(list.windows[i]);
    xcb_ewmh_get_windows_reply_wipe(&list);
    return ids;
}

std::optional<qint32> propertyPid(X11Connection& x, xcb_get_property_cookie_t cookie) {
    uint32_t pid = 0;
    if (xcb_ewmh_get_wm_pid_reply(&x.ewmh, cookie, &pid, nullptr) && pid > 0 && pid <= 0x7fffffff)
        return static_cast<qint32>(pid);
    return std::nullopt;
}

// A desktop-file id as applications give it: maybe a path, maybe with its ".desktop".
QString desktopId(QString text) {
    text = text.trimmed();
    if (text.endsWith(QLatin1String(".desktop")))
        text.chop(8);
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

// Unchecked void requests report errors as events, which nobody reads on this connection.
void discardEvents(X11Connection& x) {
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(x.connection))
        std::free(event);
}

} // namespace

bool LinuxWindowSystem::isWaylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

LinuxWindowSystem::LinuxWindowSystem(const QByteArray& display) : m_display(display) {
    if (isWaylandSession()) {
        qCInfo(lcPlatform) << "window list: not available in a Wayland session";
        return;
    }
    m_x = X11Connection::open(display);
    if (!m_x)
        qCWarning(lcPlatform) << "window list: cannot open the X display";
}

LinuxWindowSystem::~LinuxWindowSystem() = default;

bool LinuxWindowSystem::isAvailable() const { return m_x && !m_x->isBroken(); }

QRect LinuxWindowSystem::primaryMonitor() const { return m_x->primaryMonitor(); }

QList<WindowID> LinuxWindowSystem::stackingOrder() const {
    if (!isAvailable())
        return {};
    QList<WindowID> ids = clientList(*m_x, true);
    std::reverse(ids.begin(), ids.end()); // EWMH lists bottom to top
    return ids;
}

QList<WindowID> LinuxWindowSystem::mappingOrder() const {
    if (!isAvailable())
        return {};
    return clientList(*m_x, false);
}

QList<WindowInfo> LinuxWindowSystem::windows() const {
    if (!isAvailable())
        return {};
    return describe(stackingOrder());
}

std::optional<WindowInfo> LinuxWindowSystem::window(WindowID id) const {
    if (!isAvailable())
        return std::nullopt;
    const QList<WindowInfo> one = describe({id});
    if (one.isEmpty())
        return std::nullopt;
    return one.first();
}

QList<WindowInfo> LinuxWindowSystem::describe(const QList<WindowID>& ids) const {
    X11Connection& x = *m_x;
    xcb_connection_t* c = x.connection;
    struct Pending {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
        xcb_get_property_cookie_t pid, netName, wmClass, state, type, desktop, extents, gtkId, kdeId;
    };
    // Every request goes out before the first reply is awaited: one round trip for the lot.
    std::vector<Pending> pending;
    pending.reserve(static_cast<size_t>(ids.size()));
    for (WindowID id : ids) {
        pending.push_back({xcb_get_window_attributes(c, id), xcb_get_geometry(c, id),
                           xcb_translate_coordinates(c, id, x.root, 0, 0), xcb_ewmh_get_wm_pid(&x.ewmh, id),
                           xcb_ewmh_get_wm_name(&x.ewmh, id), xcb_icccm_get_wm_class(c, id),
                           xcb_ewmh_get_wm_state(&x.ewmh, id), xcb_ewmh_get_wm_window_type(&x.ewmh, id),
                           xcb_ewmh_get_wm_desktop(&x.ewmh, id), xcb_ewmh_get_frame_extents(&x.ewmh, id),
                           xcb_get_property(c, 0, id, x.gtkApplicationId, x.ewmh.UTF8_STRING, 0, 256),
                           xcb_get_property(c, 0, id, x.kdeDesktopFile, XCB_ATOM_ANY, 0, 256)});
    }
    const QRect primary = primaryMonitor();
    struct Fallback {
        qsizetype index;
        bool untyped;
        xcb_get_property_cookie_t name, transientFor;
    };
    std::vector<Fallback> older;

    QList<WindowInfo> result;
    result.reserve(ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const Pending& p = pending[static_cast<size_t>(i)];
        WindowInfo info;
        info.id = ids[i];
        X11Reply attributes(xcb_get_window_attributes_reply(c, p.attributes, nullptr));
        X11Reply geometry(xcb_get_geometry_reply(c, p.geometry, nullptr));
        X11Reply origin(xcb_translate_coordinates_reply(c, p.origin, nullptr));
        info.pid = propertyPid(x, p.pid);

        xcb_ewmh_get_utf8_strings_reply_t netName;
        if (xcb_ewmh_get_wm_name_reply(&x.ewmh, p.netName, &netName, nullptr)) {
            info.title = QString::fromUtf8(netName.strings, static_cast<qsizetype>(netName.strings_len));
            xcb_ewmh_get_utf8_strings_reply_wipe(&netName);
        }
        xcb_icccm_get_wm_class_reply_t wmClass;
        if (xcb_icccm_get_wm_class_reply(c, p.wmClass, &wmClass, nullptr)) {
            info.appName = QString::fromUtf8(wmClass.class_name);
            info.appInstance = QString::fromUtf8(wmClass.instance_name);
            xcb_icccm_get_wm_class_reply_wipe(&wmClass);
        }
        for (const xcb_get_property_cookie_t cookie : {p.gtkId, p.kdeId}) {
            X11Reply property(xcb_get_property_reply(c, cookie, nullptr));
            if (info.applicationId.isEmpty() && property && property->format == 8)
                info.applicationId = desktopId(QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(property.reply)),
                                                                 xcb_get_property_value_length(property.reply)));
        }
        xcb_ewmh_get_atoms_reply_t atoms;
        if (xcb_ewmh_get_wm_state_reply(&x.ewmh, p.state, &atoms, nullptr)) {
            info.states = statesFrom(x.ewmh, atoms);
            xcb_ewmh_get_atoms_reply_wipe(&atoms);
        }
        std::optional<WindowType> type;
        if (xcb_ewmh_get_wm_window_type_reply(&x.ewmh, p.type, &atoms, nullptr)) {
            type = typeFrom(x.ewmh, atoms);
            xcb_ewmh_get_atoms_reply_wipe(&atoms);
        }
        info.type = type.value_or(WindowType::Normal);
        uint32_t desktop = 0;
        if (xcb_ewmh_get_wm_desktop_reply(&x.ewmh, p.desktop, &desktop, nullptr))
            info.desktop = desktop;
        xcb_ewmh_get_extents_reply_t extents{};
        if (!xcb_ewmh_get_frame_extents_reply(&x.ewmh, p.extents, &extents, nullptr))
            extents = {};

        // A window that went away while it was read has no attributes or geometry.
        if (!attributes || !geometry || !origin)
            continue;
        info.isViewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        const QRectF rootRect(origin->dst_x - static_cast<int>(extents.left),
                              origin->dst_y - static_cast<int>(extents.top),
                              geometry->width + extents.left + extents.right,
                              geometry->height + extents.top + extents.bottom);
        info.frame = LinuxScreens::toGlobal(rootRect, primary);
        result.append(info);
        if (info.title.isEmpty() || !type)
            older.push_back({result.size() - 1, !type, xcb_icccm_get_wm_name(c, info.id),
                             xcb_icccm_get_wm_transient_for(c, info.id)});
    }
    // Clients older than EWMH: the ICCCM name, and a transient window without a type is a dialog.
    for (const Fallback& f : older) {
        WindowInfo& info = result[f.index];
        xcb_icccm_get_text_property_reply_t name;
        if (xcb_icccm_get_wm_name_reply(c, f.name, &name, nullptr)) {
            if (info.title.isEmpty()) {
                const QByteArray bytes(name.name, static_cast<qsizetype>(name.name_len));
                info.title = name.encoding == x.ewmh.UTF8_STRING ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
            }
            xcb_icccm_get_text_property_reply_wipe(&name);
        }
        xcb_window_t transientFor = XCB_NONE;
        if (xcb_icccm_get_wm_transient_for_reply(c, f.transientFor, &transientFor, nullptr) && f.untyped &&
            transientFor != XCB_NONE)
            info.type = WindowType::Dialog;
    }
    // Clients that set no _NET_WM_PID: ask the X server which local process made the window.
    for (WindowInfo& info : result) {
        if (!info.pid)
            info.pid = x.clientPid(info.id);
    }
    discardEvents(x);
    return result;
}

std::optional<WindowID> LinuxWindowSystem::activeWindow() const {
    if (!isAvailable())
        return std::nullopt;
    xcb_window_t active = XCB_NONE;
    if (!xcb_ewmh_get_active_window_reply(&m_x->ewmh, xcb_ewmh_get_active_window(&m_x->ewmh, m_x->screen), &active,
                                          nullptr) ||
        active == XCB_NONE)
        return std::nullopt;
    return active;
}

std::optional<qint32> LinuxWindowSystem::windowPid(WindowID id) const {
    if (!isAvailable())
        return std::nullopt;
    if (std::optional<qint32> pid = propertyPid(*m_x, xcb_ewmh_get_wm_pid(&m_x->ewmh, id)))
        return pid;
    return m_x->clientPid(id);
}

QSet<qint32> LinuxWindowSystem::windowOwnerPids() const {
    QSet<qint32> pids;
    if (!isAvailable())
        return pids;
    const QList<WindowID> ids = clientList(*m_x, false);
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(static_cast<size_t>(ids.size()));
    for (WindowID id : ids)
        cookies.push_back(xcb_ewmh_get_wm_pid(&m_x->ewmh, id));
    for (qsizetype i = 0; i < ids.size(); ++i) {
        std::optional<qint32> pid = propertyPid(*m_x, cookies[static_cast<size_t>(i)]);
        if (!pid)
            pid = m_x->clientPid(ids[i]);
        if (pid)
            pids.insert(*pid);
    }
    return pids;
}

std::optional<qint32> LinuxWindowSystem::windowManagerPid() const {
    if (!isAvailable())
        return std::nullopt;
    xcb_window_t check = XCB_NONE;
    if (!xcb_ewmh_get_supporting_wm_check_reply(&m_x->ewmh, xcb_ewmh_get_supporting_wm_check(&m_x->ewmh, m_x->root),
                                                &check, nullptr) ||
        check == XCB_NONE)
        return std::nullopt;
    return windowPid(check);
}

Desktops LinuxWindowSystem::desktops() const {
    Desktops d;
    if (!isAvailable())
        return d;
    const auto countCookie = xcb_ewmh_get_number_of_desktops(&m_x->ewmh, m_x->screen);
    const auto currentCookie = xcb_ewmh_get_current_desktop(&m_x->ewmh, m_x->screen);
    uint32_t count = 0;
    uint32_t current = 0;
    if (xcb_ewmh_get_number_of_desktops_reply(&m_x->ewmh, countCookie, &count, nullptr))
        d.count = static_cast<int>(std::min<uint32_t>(count, 1024));
    if (xcb_ewmh_get_current_desktop_reply(&m_x->ewmh, currentCookie, &current, nullptr) &&
        current < static_cast<uint32_t>(d.count))
        d.current = static_cast<int>(current);
    return d;
}

bool LinuxWindowSystem::requestCurrentDesktop(int index) {
    if (!isAvailable() || index < 0 || index >= desktops().count)
        return false;
    xcb_ewmh_request_change_current_desktop(&m_x->ewmh, m_x->screen, static_cast<uint32_t>(index), XCB_CURRENT_TIME);
    xcb_flush(m_x->connection);
    return true;
}

bool LinuxWindowSystem::requestWindowDesktop(WindowID id, quint32 desktop) {
    if (!isAvailable())
        return false;
    if (desktop != WindowInfo::allDesktops && desktop >= static_cast<quint32>(desktops().count))
        return false;
    // A pager's request: the window manager honours it whatever the window's focus rules.
    xcb_ewmh_request_change_wm_desktop(&m_x->ewmh, m_x->screen, id, desktop, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    xcb_flush(m_x->connection);
    return true;
}

bool LinuxWindowSystem::isManaged(WindowID id) const {
    return id != 0 && clientList(*m_x, false).contains(id);
}

std::optional<quint32> LinuxWindowSystem::serverTime() {
    QMutexLocker lock(&m_timeLock);
    if (!m_timeConnection || m_timeConnection->isBroken()) {
        m_timeConnection = X11Connection::open(m_display);
        if (!m_timeConnection)
            return std::nullopt;
        xcb_connection_t* c = m_timeConnection->connection;
        m_timeWindow = xcb_generate_id(c);
        const uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_timeWindow, m_timeConnection->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, mask);
    }
    xcb_connection_t* c = m_timeConnection->connection;
    // Appending nothing to a property still changes it, and the notice carries the server's time.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, m_timeWindow, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const bool isNotice = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
        const quint32 time = isNotice ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
        std::free(event);
        if (isNotice)
            return time;
    }
    return std::nullopt;
}

bool LinuxWindowSystem::requestActivation(WindowID id) {
    if (!isAvailable() || !isManaged(id))
        return false;
    const std::optional<quint32> time = serverTime();
    xcb_ewmh_request_change_active_window(&m_x->ewmh, m_x->screen, id, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                          time.value_or(XCB_CURRENT_TIME), activeWindow().value_or(XCB_NONE));
    xcb_flush(m_x->connection);
    return true;
}

bool LinuxWindowSystem::requestRaise(WindowID id) {
    if (!isAvailable() || !isManaged(id))
        return false;
    xcb_ewmh_request_restack_window(&m_x->ewmh, m_x->screen, id, XCB_NONE, XCB_STACK_MODE_ABOVE);
    xcb_flush(m_x->connection);
    return true;
}

bool LinuxWindowSystem::requestFocus(WindowID id) {
    if (!isAvailable() || !isManaged(id))
        return false;
    X11Reply attributes(xcb_get_window_attributes_reply(m_x->connection, xcb_get_window_attributes(m_x->connection, id),
                                                     nullptr));
    // Focus on a window that is not drawn is an error the server would send back.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return false;
    const std::optional<quint32> time = serverTime();
    const xcb_void_cookie_t cookie =
        xcb_set_input_focus_checked(m_x->connection, XCB_INPUT_FOCUS_PARENT, id, time.value_or(XCB_CURRENT_TIME));
    xcb_generic_error_t* error = xcb_request_check(m_x->connection, cookie);
    std::free(error);
    return error == nullptr;
}

bool LinuxWindowSystem::requestMinimize(WindowID id) {
    if (!isAvailable() || !isManaged(id))
        return false;
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(m_x->connection, xcb_intern_atom(m_x->connection, 0, 15, "WM_CHANGE_STATE"), nullptr);
    if (!atom)
        return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom->atom;
    message.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
    std::free(atom);
    xcb_send_event(m_x->connection, 0, m_x->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_x->connection);
    return true;
}

bool LinuxWindowSystem::requestRestore(WindowID id) {
    if (!isAvailable() || !isManaged(id))
        return false;
    // ICCCM: mapping an iconic window asks for the normal state; EWMH window managers also take
    // the hidden state off on request.
    xcb_map_window(m_x->connection, id);
    xcb_ewmh_request_change_wm_state(&m_x->ewmh, m_x->screen, id, XCB_EWMH_WM_STATE_REMOVE,
                                     m_x->ewmh._NET_WM_STATE_HIDDEN, XCB_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    xcb_flush(m_x->connection);
    return true;
}

bool LinuxWindowSystem::requestClose(WindowID id) {
    if (!isAvailable() || !isManaged(id))
        return false;
    const std::optional<quint32> time = serverTime();
    xcb_ewmh_request_close_window(&m_x->ewmh, m_x->screen, id, time.value_or(XCB_CURRENT_TIME),
                                  XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    xcb_flush(m_x->connection);
    return true;
}

bool LinuxWindowSystem::requestFrame(WindowID id, const Rect& frame) {
    if (!isAvailable() || !isManaged(id) || frame.isEmpty())
        return false;
    const QRect root = LinuxScreens::toQt(frame, primaryMonitor()).toRect();
    xcb_ewmh_get_extents_reply_t extents{};
    if (!xcb_ewmh_get_frame_extents_reply(&m_x->ewmh, xcb_ewmh_get_frame_extents(&m_x->ewmh, id), &extents, nullptr))
        extents = {};
    // North-west gravity: the position is the frame's, the size the client's.
    const int width = std::max(1, root.width() - static_cast<int>(extents.left + extents.right));
    const int height = std::max(1, root.height() - static_cast<int>(extents.top + extents.bottom));
    const auto flags = static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(
        XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y | XCB_EWMH_MOVERESIZE_WINDOW_WIDTH |
        XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT);
    xcb_ewmh_request_moveresize_window(&m_x->ewmh, m_x->screen, id, XCB_GRAVITY_NORTH_WEST,
                                       XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, flags, static_cast<uint32_t>(root.x()),
                                       static_cast<uint32_t>(root.y()), static_cast<uint32_t>(width),
                                       static_cast<uint32_t>(height));
    xcb_flush(m_x->connection);
    return true;
}

std::unique_ptr<WindowWatch> LinuxWindowSystem::makeWatch() {
    return std::make_unique<LinuxWindowWatch>(isAvailable() ? X11Connection::open(m_display) : nullptr);
}

} // namespace platform
