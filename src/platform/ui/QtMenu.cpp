#include "platform/ui/QtMenu.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QMenu>

namespace platform {

namespace {

const char* const layoutProperty = "quorvelleMenuLayout";
const char* const closureProperty = "quorvelleMenuAction";

struct Closure {
    std::function<void()> run;
};

// What the menu shows, without its closures.
QString layoutOf(const Menu& items) {
    QString layout;
    for (const MenuItem& item : items) {
        layout += QString::number(int(item.kind)) + QLatin1Char('\x1f') + item.title + QLatin1Char('\x1f') +
                  item.keyEquivalent + QLatin1Char('\x1f') + (item.enabled ? u'1' : u'0');
        if (item.kind == MenuItem::Kind::Submenu)
            layout += QLatin1Char('[') + layoutOf(item.items) + QLatin1Char(']');
        layout += QLatin1Char('\x1e');
    }
    return layout;
}

void setClosure(QAction* action, const std::function<void()>& run) {
    action->setProperty(closureProperty, QVariant::fromValue(Closure{run}));
}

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
            setClosure(action, item.action);
            QObject::connect(action, &QAction::triggered, action, [action] {
                // A copy: the closure may rebuild the menu that holds it.
                const Closure closure = action->property(closureProperty).value<Closure>();
                if (closure.run)
                    closure.run();
            });
            break;
        }
        }
    }
}

void rebind(QMenu* menu, const Menu& items) {
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = 0; i < items.size() && i < actions.size(); ++i) {
        const MenuItem& item = items.at(i);
        if (item.kind == MenuItem::Kind::Action)
            setClosure(actions.at(i), item.action);
        else if (item.kind == MenuItem::Kind::Submenu && actions.at(i)->menu())
            rebind(actions.at(i)->menu(), item.items);
    }
}

// Later, not at once: the menu may be made again from inside one of its own actions.
void clearMenu(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        menu->removeAction(action);
        if (QMenu* sub = action->menu(); sub && sub->parent() == menu)
            sub->deleteLater();
        else if (action->parent() == menu)
            action->deleteLater();
    }
}

} // namespace

QMenu* buildQMenu(const Menu& items, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu);
    fillQMenu(menu, items);
    return menu;
}

void fillQMenu(QMenu* qmenu, const Menu& menu) {
    const QString layout = layoutOf(menu);
    if (qmenu->property(layoutProperty).toString() == layout) {
        rebind(qmenu, menu);
        return;
    }
    clearMenu(qmenu);
    fill(qmenu, menu);
    qmenu->setProperty(layoutProperty, layout);
}

} // namespace platform
