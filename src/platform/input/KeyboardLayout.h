#pragma once

#include "platform/input/XkbLayout.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <memory>

namespace platform {

// The user's keyboard layouts (the XKB groups of the keyboard) and the one in use. Used on the
// main thread; layoutChanged() comes on the main thread.
class KeyboardLayout : public QObject {
    Q_OBJECT
public:
    struct Group {
        QString id;   // "us", "de(nodeadkeys)"
        QString name; // "English (US)"
        bool isAsciiCapable = false;
        friend bool operator==(const Group&, const Group&) = default;
    };

    using QObject::QObject;

    // The layout in use; none while the keyboard cannot be read.
    virtual std::shared_ptr<const XkbLayout> currentLayout() const = 0;
    // Every layout the user can switch to, in the keyboard's order.
    virtual QList<Group> groups() const = 0;
    virtual std::optional<int> currentGroup() const = 0;
    // Switches to the group; false when the keyboard refused or there is no such group.
    virtual bool selectGroup(int index) = 0;

Q_SIGNALS:
    // The layouts changed, or another group is in use.
    void layoutChanged();
};

} // namespace platform
