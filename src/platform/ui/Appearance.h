#pragma once

#include <QtCore/QObject>

namespace platform {

enum class ColorScheme { light, dark };

// The desktop's look settings that the application follows: its preferred colour scheme and the
// accessibility settings for more contrast and less transparency.
class Appearance : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The scheme the desktop asks for; light when it states no preference or cannot be asked.
    virtual ColorScheme colorScheme() const = 0;
    virtual bool increaseContrast() const = 0;
    virtual bool reduceTransparency() const = 0;

    // Whether the desktop lets this application switch its colour scheme.
    virtual bool canRequestColorScheme() const = 0;
    // Asks the desktop to use `scheme` from now on; false when it cannot be switched. The new
    // scheme arrives through changed() like any other change.
    virtual bool requestColorScheme(ColorScheme scheme) = 0;

Q_SIGNALS:
    // One of the values above changed.
    void changed();
};

} // namespace platform
