#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <optional>

namespace platform {

// A display the machine has connected, shown or not.
struct OnlineDisplay {
    QString name;          // the connector ("eDP-1", "HDMI-2")
    bool builtIn = false;  // the machine's own panel
    bool active = false;   // it shows part of the desktop
    QRect bounds;          // where, in the window system's coordinates (y down); empty when inactive
    friend bool operator==(const OnlineDisplay&, const OnlineDisplay&) = default;
};

// The connected displays and their changes.
class Displays : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // None when the list cannot be read.
    virtual std::optional<QList<OnlineDisplay>> onlineDisplays() const = 0;

    // Connectors of laptop panels: embedded DisplayPort, LVDS and DSI.
    static bool isBuiltInConnector(const QString& name);

Q_SIGNALS:
    // A display was connected, disconnected, switched on or off, or moved.
    void configurationChanged();
};

} // namespace platform
