#include "platform/input/LinuxGlobalHotkeys.h"

#include "platform/core/Log.h"
#include "platform/input/KeyModifiers.h"
#include "platform/input/VirtualKeyCodes.h"
#include "platform/input/X11Modifiers.h"

#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace platform {

namespace {

constexpr quint32 kNumLockKeysym = 0xff7f;
constexpr quint32 kScrollLockKeysym = 0xff14;
constexpr quint8 kBadAccess = 10;
constexpr quint8 kBadValue = 2;

} // namespace

std::unique_ptr<LinuxGlobalHotkeys> LinuxGlobalHotkeys::open(const QByteArray& display) {
    auto connection = XcbConnection::open(display);
    if (!connection)
        return nullptr;
    return std::unique_ptr<LinuxGlobalHotkeys>(new LinuxGlobalHotkeys(std::move(connection)));
}

LinuxGlobalHotkeys::LinuxGlobalHotkeys(std::unique_ptr<XcbConnection> connection)
    : m_connection(std::move(connection)) {
    m_symbols = xcb_key_symbols_alloc(m_connection->get());
    // A held combination fires once.
    m_connection->enableDetectableAutoRepeat();
    readLockMasks();
    m_connection->setEventHandler([this](xcb_generic_event_t* event) { handle(event); });
    m_connection->dispatchSoon();
}

LinuxGlobalHotkeys::~LinuxGlobalHotkeys() {
    for (const auto& [handle, grab] : m_grabs)
        ungrab(grab);
    xcb_flush(m_connection->get());
    if (m_symbols)
        xcb_key_symbols_free(m_symbols);
}

// Which modifier bits Num Lock and Scroll Lock set on this keyboard (Num Lock is usually Mod2;
// Scroll Lock usually sets none).
void LinuxGlobalHotkeys::readLockMasks() {
    xcb_connection_t* c = m_connection->get();
    m_numLockMask = 0;
    m_scrollLockMask = 0;
    xcb_get_modifier_mapping_reply_t* mapping =
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    if (!mapping || !m_symbols) {
        std::free(mapping);
        return;
    }
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(mapping);
    const int perModifier = mapping->keycodes_per_modifier;
    const auto maskFor = [&](quint32 keysym) -> quint16 {
        xcb_keycode_t* wanted = xcb_key_symbols_get_keycode(m_symbols, keysym);
        quint16 mask = 0;
        for (int mod = 0; wanted && mod < 8 && !mask; ++mod) {
            for (int k = 0; k < perModifier && !mask; ++k) {
                const xcb_keycode_t code = keycodes[mod * perModifier + k];
                for (xcb_keycode_t* w = wanted; code != 0 && *w != XCB_NO_SYMBOL; ++w) {
                    if (*w == code)
                        mask = static_cast<quint16>(1u << mod);
                }
            }
        }
        std::free(wanted);
        return mask;
    };
    m_numLockMask = maskFor(kNumLockKeysym);
    m_scrollLockMask = maskFor(kScrollLockKeysym);
    std::free(mapping);
}

std::vector<quint16> LinuxGlobalHotkeys::lockVariants() const {
    std::vector<quint16> locks{XCB_MOD_MASK_LOCK};
    if (m_numLockMask)
        locks.push_back(m_numLockMask);
    if (m_scrollLockMask && m_scrollLockMask != m_numLockMask)
        locks.push_back(m_scrollLockMask);
    std::vector<quint16> variants;
    for (quint32 subset = 0; subset < (1u << locks.size()); ++subset) {
        quint16 mask = 0;
        for (size_t i = 0; i < locks.size(); ++i) {
            if (subset & (1u << i))
                mask |= locks[i];
        }
        variants.push_back(mask);
    }
    return variants;
}

Result<GlobalHotkeys::Handle, GlobalHotkeys::Error> LinuxGlobalHotkeys::registerHotKey(qint64 virtualKeyCode,
                                                                                      quint32 modifiers, HotKeyID id) {
    using R = Result<Handle, Error>;
    modifiers &= KeyModifier::all;
    xcb_connection_t* c = m_connection->get();
    if (m_connection->isBroken())
        return R::failure(Error::unavailable);
    const auto evdev = VirtualKeyCodes::evdevCode(virtualKeyCode);
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (!evdev || *evdev + VirtualKeyCodes::x11Offset < setup->min_keycode ||
        *evdev + VirtualKeyCodes::x11Offset > setup->max_keycode)
        return R::failure(Error::noSuchKey);
    if (m_registry.holds(virtualKeyCode, modifiers))
        return R::failure(Error::heldByThisApplication);

    Grab grab;
    grab.keycode = static_cast<quint8>(*evdev + VirtualKeyCodes::x11Offset);
    const quint16 base = X11Modifiers::mask(modifiers);
    std::vector<std::pair<quint16, xcb_void_cookie_t>> cookies;
    for (quint16 variant : lockVariants()) {
        const quint16 mask = base | variant;
        cookies.emplace_back(mask, xcb_grab_key_checked(c, 0, m_connection->root(), mask, grab.keycode,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    std::optional<quint8> failure;
    for (const auto& [mask, cookie] : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            if (!failure || error->error_code == kBadAccess)
                failure = error->error_code;
            std::free(error);
        } else {
            grab.masks.push_back(mask);
        }
    }
    m_connection->dispatchSoon();
    if (failure) {
        ungrab(grab);
        m_connection->sync();
        if (*failure == kBadAccess)
            return R::failure(Error::heldByAnotherApplication);
        return R::failure(*failure == kBadValue ? Error::noSuchKey : Error::unavailable);
    }
    const Handle handle = m_registry.add({virtualKeyCode, modifiers, id});
    m_grabs.emplace(handle, std::move(grab));
    return handle;
}

void LinuxGlobalHotkeys::unregisterHotKey(Handle handle) {
    m_registry.take(handle);
    const auto it = m_grabs.find(handle);
    if (it == m_grabs.end())
        return;
    ungrab(it->second);
    m_grabs.erase(it);
    m_connection->sync();
}

void LinuxGlobalHotkeys::ungrab(const Grab& grab) {
    for (quint16 mask : grab.masks)
        xcb_ungrab_key(m_connection->get(), grab.keycode, m_connection->root(), mask);
}

void LinuxGlobalHotkeys::handle(xcb_generic_event_t* event) {
    switch (event->response_type & 0x7f) {
    case XCB_KEY_PRESS: {
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
        if (m_down.contains(press->detail))
            return; // held down: the keyboard repeats it
        m_down.insert(press->detail);
        const auto code = VirtualKeyCodes::virtualKeyCode(press->detail - VirtualKeyCodes::x11Offset);
        if (!code)
            return;
        if (const auto id = m_registry.find(*code, X11Modifiers::modifiers(press->state)))
            Q_EMIT pressed(*id);
        return;
    }
    case XCB_KEY_RELEASE:
        m_down.remove(reinterpret_cast<const xcb_key_release_event_t*>(event)->detail);
        return;
    case XCB_MAPPING_NOTIFY: {
        auto* mapping = reinterpret_cast<xcb_mapping_notify_event_t*>(event);
        if (m_symbols)
            xcb_refresh_keyboard_mapping(m_symbols, mapping);
        if (mapping->request == XCB_MAPPING_MODIFIER || mapping->request == XCB_MAPPING_KEYBOARD)
            readLockMasks();
        return;
    }
    default:
        return;
    }
}

} // namespace platform
