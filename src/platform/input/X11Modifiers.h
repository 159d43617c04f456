#pragma once

#include "platform/input/KeyModifiers.h"

#include <xcb/xproto.h>

namespace platform::X11Modifiers {

// Control, Alt (Mod1), Shift and Super (Mod4).
inline quint16 mask(quint32 modifiers) {
    quint16 mask = 0;
    if (modifiers & KeyModifier::control)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & KeyModifier::option)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & KeyModifier::shift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & KeyModifier::command)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// The four modifiers in an event's state; lock keys and other bits are dropped.
inline quint32 modifiers(quint16 state) {
    quint32 modifiers = 0;
    if (state & XCB_MOD_MASK_CONTROL)
        modifiers |= KeyModifier::control;
    if (state & XCB_MOD_MASK_1)
        modifiers |= KeyModifier::option;
    if (state & XCB_MOD_MASK_SHIFT)
        modifiers |= KeyModifier::shift;
    if (state & XCB_MOD_MASK_4)
        modifiers |= KeyModifier::command;
    return modifiers;
}

} // namespace platform::X11Modifiers
