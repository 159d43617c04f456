#include "platform/ui/QtMenu.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QMenu>

namespace platform {

namespace {
void fill(QMenu* menu, const Menu& items) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuItem::Kind::Submenu: {
            QMenu* sub = menu->addMenu(item.title);
            sub->setEnabled(item.enabled);
            fill(sub, item.items);
            break;
        }
        case MenuItem::Kind::Action: {
            QAction* action = menu->addAction(item.title);
            action->setEnabled(item.enabled);
            if (!item.keyEquivalent.isEmpty())
                action->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + item.keyEquivalent.toUpper()));
            if (item.action)
                QObject::connect(action, &QAction::triggered, menu, [fn = item.action] { fn(); });
            break;
        }
        }
    }
}
} // namespace

QMenu* buildQMenu(const Menu& items, QWidget* parent) {
    auto* menu = new QMenu(parent);
    fill(menu, items);
    return menu;
}

} // namespace platform
