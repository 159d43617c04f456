#pragma once

#include <QtCore/QString>
#include <QtQuick/QQuickItem>

namespace testsupport {

// The item named `name` among `root` and its visual descendants (a Repeater's rows are visual
// children, not QObject children); null when there is none or no root.
inline QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace testsupport
