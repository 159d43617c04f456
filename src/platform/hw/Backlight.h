#pragma once

#include <QtCore/QObject>
#include <functional>
#include <optional>

namespace platform {

// The brightness of the built-in panel, from 0 (dark) to 1 (brightest).
class Backlight : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // None without a built-in panel or when its level cannot be read.
    virtual std::optional<double> level() const = 0;
    // Sets the level; `done` gets whether the panel took it, on the main thread.
    virtual void setLevel(double level, std::function<void(bool)> done) = 0;
};

} // namespace platform
