#include "platform/input/NativeKeyEvents.h"

#include "platform/input/VirtualKeyCodes.h"
#include "platform/input/X11Modifiers.h"

namespace platform::NativeKeyEvents {

std::optional<Key> translate(quint32 nativeScanCode, quint32 nativeModifiers) {
    if (nativeScanCode < VirtualKeyCodes::x11Offset)
        return std::nullopt;
    const auto code = VirtualKeyCodes::virtualKeyCode(nativeScanCode - VirtualKeyCodes::x11Offset);
    if (!code)
        return std::nullopt;
    const auto state = static_cast<quint16>(nativeModifiers);
    return Key{*code, X11Modifiers::modifiers(state), (state & XCB_MOD_MASK_LOCK) != 0};
}

} // namespace platform::NativeKeyEvents
