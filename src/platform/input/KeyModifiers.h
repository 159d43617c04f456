#pragma once

#include <QtCore/QtGlobal>

namespace platform {

// The four modifier keys of a global key combination, as bits. The values are those of the
// application's stored shortcuts, so a shortcut's modifier set passes through unchanged. On X11,
// option is Alt (Mod1) and command is Super (Mod4).
namespace KeyModifier {
inline constexpr quint32 control = 1;
inline constexpr quint32 option = 2;
inline constexpr quint32 shift = 4;
inline constexpr quint32 command = 8;
inline constexpr quint32 all = control | option | shift | command;
} // namespace KeyModifier

} // namespace platform
