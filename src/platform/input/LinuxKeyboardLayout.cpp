#include "platform/input/LinuxKeyboardLayout.h"

#include "platform/core/Log.h"
#include "platform/input/XcbXkb.h"

#include <cstdlib>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {

namespace {

// What the keymap and the group in use depend on.
constexpr quint16 kEvents =
    XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
constexpr quint16 kMapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                              XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                              XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                              XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;

// Every XKB event shares this head; xkbType tells which one it is.
struct XkbEventHead {
    quint8 response_type;
    quint8 xkbType;
    quint16 sequence;
    xcb_timestamp_t time;
    quint8 deviceID;
};

} // namespace

std::unique_ptr<LinuxKeyboardLayout> LinuxKeyboardLayout::open(const QByteArray& display) {
    auto connection = XcbConnection::open(display);
    if (!connection)
        return nullptr;
    quint8 eventBase = 0;
    if (!xkb_x11_setup_xkb_extension(connection->get(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventBase, nullptr)) {
        qCInfo(lcPlatform) << "keyboard layouts unknown: the X server has no XKB";
        return nullptr;
    }
    const int deviceId = xkb_x11_get_core_keyboard_device_id(connection->get());
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (deviceId < 0 || !context) {
        if (context)
            xkb_context_unref(context);
        return nullptr;
    }
    std::unique_ptr<LinuxKeyboardLayout> layout(
        new LinuxKeyboardLayout(std::move(connection), context, deviceId, eventBase));
    if (!layout->m_keymap)
        return nullptr;
    return layout;
}

LinuxKeyboardLayout::LinuxKeyboardLayout(std::unique_ptr<XcbConnection> connection, xkb_context* context,
                                         int deviceId, quint8 eventBase)
    : m_connection(std::move(connection)), m_context(context), m_deviceId(deviceId), m_eventBase(eventBase) {
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.affectState = XCB_XKB_STATE_PART_GROUP_STATE | XCB_XKB_STATE_PART_GROUP_LOCK;
    details.stateDetails = XCB_XKB_STATE_PART_GROUP_STATE | XCB_XKB_STATE_PART_GROUP_LOCK;
    xcb_xkb_select_events_aux(m_connection->get(), static_cast<xcb_xkb_device_spec_t>(deviceId), kEvents, 0, 0,
                              kMapParts, kMapParts, &details);
    m_connection->setEventHandler([this](xcb_generic_event_t* event) { handle(event); });
    reloadKeymap();
}

LinuxKeyboardLayout::~LinuxKeyboardLayout() {
    m_current.reset();
    m_keymap.reset();
    xkb_context_unref(m_context);
}

std::optional<int> LinuxKeyboardLayout::currentGroup() const {
    if (!m_current)
        return std::nullopt;
    return static_cast<int>(m_current->group());
}

bool LinuxKeyboardLayout::selectGroup(int index) {
    if (index < 0 || index >= m_groups.size())
        return false;
    const xcb_void_cookie_t cookie = xcb_xkb_latch_lock_state_checked(
        m_connection->get(), static_cast<xcb_xkb_device_spec_t>(m_deviceId), 0, 0, 1,
        static_cast<xcb_xkb_group_t>(index), 0, 0, 0);
    xcb_generic_error_t* error = xcb_request_check(m_connection->get(), cookie);
    m_connection->dispatchSoon();
    if (error) {
        std::free(error);
        return false;
    }
    // The state notification follows; answering from it keeps one path for every change.
    setGroup(static_cast<quint32>(index));
    return true;
}

void LinuxKeyboardLayout::reloadKeymap() {
    xcb_connection_t* c = m_connection->get();
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(m_context, c, m_deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* state = keymap ? xkb_x11_state_new_from_device(keymap, c, m_deviceId) : nullptr;
    m_connection->dispatchSoon();
    if (!keymap || !state) {
        if (keymap)
            xkb_keymap_unref(keymap);
        qCWarning(lcPlatform) << "cannot read the keyboard's layouts";
        return;
    }
    const quint32 group = xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE);
    xkb_state_unref(state);
    const quint32 count = xkb_keymap_num_layouts(keymap);
    const QStringList ids = layoutIds(count);
    m_keymap = std::make_shared<XkbLayout>(keymap, 0, ids.value(0), QString());
    xkb_keymap_unref(keymap);
    m_groups.clear();
    for (quint32 i = 0; i < count; ++i) {
        const QString name = m_keymap->groupName(i);
        const QString id = ids.value(i);
        auto layout = m_keymap->withGroup(i, id.isEmpty() ? name : id, name);
        m_groups.append(Group{layout->id(), layout->name(), layout->isAsciiCapable()});
    }
    m_current.reset();
    setGroup(group);
    Q_EMIT layoutChanged();
}

void LinuxKeyboardLayout::setGroup(quint32 group) {
    if (!m_keymap || group >= static_cast<quint32>(m_groups.size()))
        return;
    if (m_current && m_current->group() == group)
        return;
    const bool hadOne = m_current != nullptr;
    const Group& g = m_groups.at(static_cast<qsizetype>(group));
    m_current = m_keymap->withGroup(group, g.id, g.name);
    if (hadOne)
        Q_EMIT layoutChanged();
}

void LinuxKeyboardLayout::handle(xcb_generic_event_t* event) {
    if ((event->response_type & 0x7f) != m_eventBase)
        return;
    const auto* head = reinterpret_cast<const XkbEventHead*>(event);
    if (head->deviceID != m_deviceId)
        return;
    switch (head->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        reloadKeymap();
        break;
    case XCB_XKB_STATE_NOTIFY:
        setGroup(reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event)->group);
        break;
    default:
        break;
    }
}

// The short names the session gave the layouts (the root window's _XKB_RULES_NAMES: rules, model,
// layouts, variants, options); the keymap's own long names when they do not fit.
QStringList LinuxKeyboardLayout::layoutIds(quint32 count) const {
    xcb_connection_t* c = m_connection->get();
    static const char kAtom[] = "_XKB_RULES_NAMES";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kAtom - 1, kAtom), nullptr);
    QStringList ids;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            c, xcb_get_property(c, 0, m_connection->root(), atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr);
        if (property) {
            const QByteArray value(static_cast<const char*>(xcb_get_property_value(property)),
                                   xcb_get_property_value_length(property));
            const QList<QByteArray> fields = value.split('\0');
            const QStringList layouts = QString::fromUtf8(fields.value(2)).split(u',');
            const QStringList variants = QString::fromUtf8(fields.value(3)).split(u',');
            if (static_cast<quint32>(layouts.size()) == count) {
                for (qsizetype i = 0; i < layouts.size(); ++i) {
                    QString id = layouts.at(i).trimmed();
                    const QString variant = variants.value(i).trimmed();
                    if (!variant.isEmpty())
                        id += u'(' + variant + u')';
                    ids << id;
                }
            }
            std::free(property);
        }
    }
    std::free(atom);
    return ids;
}

} // namespace platform
