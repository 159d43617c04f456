#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

namespace platform {

// A menu described as data, so that it can be built, inspected and chosen from without widgets.
struct MenuItem {
    enum class Kind { Action, Separator, Submenu };

    Kind kind = Kind::Action;
    QString title;
    // A key equivalent such as "q" or ","; shown with the platform's command modifier.
    QString keyEquivalent;
    int tag = 0;
    bool enabled = true;
    std::function<void()> action;
    QList<MenuItem> items; // the submenu's items

    static MenuItem makeAction(QString title, std::function<void()> action, QString key = {}, int tag = 0) {
        MenuItem m;
        m.title = std::move(title);
        m.action = std::move(action);
        m.keyEquivalent = std::move(key);
        m.tag = tag;
        return m;
    }
    static MenuItem makeSeparator() {
        MenuItem m;
        m.kind = Kind::Separator;
        return m;
    }
    static MenuItem makeSubmenu(QString title, QList<MenuItem> items) {
        MenuItem m;
        m.kind = Kind::Submenu;
        m.title = std::move(title);
        m.items = std::move(items);
        return m;
    }
};

using Menu = QList<MenuItem>;

} // namespace platform
