#pragma once

#include "platform/ui/Menu.h"

class QMenu;
class QWidget;

namespace platform {

// Builds a QMenu from a menu description; each action runs its item's closure.
QMenu* buildQMenu(const Menu& menu, QWidget* parent = nullptr);

} // namespace platform
