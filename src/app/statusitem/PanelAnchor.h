#pragma once

#include "platform/ui/Screens.h"
#include "platform/ui/StatusItem.h"

#include <QtCore/QPointer>
#include <optional>

// Where the open popover must hang: centred on midX, its arrow at tipX, its top edge at top
// (global, y up), on the given screen.
struct PanelAnchor {
    double midX = 0;
    double tipX = 0;
    double top = 0;
    std::optional<platform::Screen> screen;
    // From a trustworthy status frame, a fresh click, or a remembered good anchor of the same screen.
    bool trusted = false;
    // The anchor replaces the status item's reported frame, so the window is pinned even when that
    // frame looks trustworthy.
    bool overridesSoundFrame = false;
    QPointer<platform::StatusItem> button;
};
