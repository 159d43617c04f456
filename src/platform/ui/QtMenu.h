#pragma once

#include "platform/ui/Menu.h"

class QMenu;
class QWidget;

namespace platform {

// Builds a QMenu from a menu description; each action runs its item's closure.
QMenu* buildQMenu(const Menu& menu, QWidget* parent = nullptr);

// Makes `qmenu` show `menu`. When only the closures differ from what it shows, its actions are
// kept and given the new closures, so a menu that is already exported or open does not change
// under the pointer; otherwise its items are made anew.
void fillQMenu(QMenu* qmenu, const Menu& menu);

} // namespace platform
