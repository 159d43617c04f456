#pragma once

#include <QtCore/QtGlobal>
#include <optional>

namespace platform {

// The application names keys by virtual key code, the numbering its stored shortcuts have always
// used (0 is the A key, 49 the space bar, 123 the left arrow ...). This is the one table between
// those codes and the kernel's evdev key codes; an X11 key code is the evdev code plus 8.
namespace VirtualKeyCodes {

// None for a code no physical key has here (negative, out of range, or a key PCs do not have).
std::optional<quint32> evdevCode(qint64 virtualKeyCode);
std::optional<qint64> virtualKeyCode(quint32 evdevCode);

inline constexpr quint32 x11Offset = 8;

} // namespace VirtualKeyCodes

} // namespace platform
