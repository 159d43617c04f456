#pragma once

#include "platform/core/Geometry.h"
#include "scratchpad/ScratchpadPad.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>
#include <optional>

// The pure rules of the scratchpad: tab names, retention, the tab shortcuts of the panel, the
// background opacity, the export file name and when closing a tab asks first.
namespace ScratchpadSupport {

// Whitespace runs become one space, the ends are trimmed, and at most 40 characters stay.
QString sanitizedPadName(const QString& name);
// "<base> 1", or the first free "<base> n" up to 12; past that the count of names + 1.
QString nextPadName(const QString& defaultName, const QStringList& existingNames);
bool shouldClear(std::optional<double> lastEdited, double now, ScratchpadRetention retention);

inline constexpr double backgroundOpacityMinimum = 0;
inline constexpr double backgroundOpacityMaximum = 1;
// Not finite gives 1; otherwise clamped into 0...1.
double sanitizedBackgroundOpacity(double value);

// "<clean title> yyyy-MM-dd.txt" with "/" and ":" replaced by "-", the date in `zone`.
QString exportFileName(const QString& title, const QDateTime& date, const QTimeZone& zone = QTimeZone::systemTimeZone());

bool requiresCloseConfirmation(const ScratchpadPad& pad);

// Where the panel opens on a screen's visible frame (global coordinates, y up): centred across,
// its bottom at 58 % of the free height, at least 16 points from every edge when it fits.
platform::Rect centeredPanelFrame(const platform::Size& size, const platform::Rect& visible);

} // namespace ScratchpadSupport

// Which tab action a key press in a scratchpad view means. `commandOnly`: of Shift, Ctrl, Alt and
// Super exactly the command modifier (Ctrl in our windows) is held.
namespace ScratchpadFocusedTabShortcut {
enum class Action { createPad, closeSelectedPad, hidePad };
std::optional<Action> action(const std::optional<QString>& charactersIgnoringModifiers, bool commandOnly,
                             bool canCreatePad, bool canClosePad);
} // namespace ScratchpadFocusedTabShortcut
