#pragma once

#include "platform/core/Result.h"

#include <QtCore/QString>

namespace platform {

// The application's own login item: whether the desktop starts it when the user logs in, and
// switching that on and off.
class Autostart {
public:
    enum class ItemStatus {
        NotRegistered,    // no item for this application
        Enabled,          // the item starts the application at login
        RequiresApproval, // the item is there but the user switched it off in the desktop's settings
    };

    struct Error {
        QString description;
    };

    virtual ~Autostart() = default;

    virtual ItemStatus status() const = 0;
    // An item the user switched off stays as it is: only the user can switch it on again.
    virtual Status<Error> registerApplication() = 0;
    virtual Status<Error> unregisterApplication() = 0;
    // Whether the application runs from a place that cannot be started at the next login: a
    // temporary mount, a read-only volume, or a place whose volume cannot be examined.
    virtual bool locationIsUnstable() const = 0;
};

} // namespace platform
