#pragma once

class QWindow;

namespace platform {

// Marks a floating panel's window, before it is shown, as a helper of the application on the X11
// desktop: on every virtual desktop, and kept off the task bar and pager. Nothing elsewhere.
void markHelperWindow(QWindow* window);

// Whether the X server's input focus is on one of this application's windows right now. Qt reports
// a window inactive when a focus-out is not followed by its focus-in within a short while, which a
// busy moment can stretch past; the server knows where the focus really is. False off X11.
bool inputFocusIsOurs();
// Whether a mouse button is held down anywhere on the display, as the X server knows it.
bool pointerButtonIsDown();

// Asks the X11 window manager, through the window's Motif hints, to offer moving the window and,
// when `closable`, closing it: no minimise, maximise or resize. Qt writes these hints itself from
// the window's flags, and cannot leave out closing while offering anything: call this after every
// change of flags (it makes the native window). Nothing elsewhere.
void offerOnlyMoveAndClose(QWindow* window, bool closable);

} // namespace platform
