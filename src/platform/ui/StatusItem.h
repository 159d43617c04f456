#pragma once

#include "platform/core/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"

#include <QtCore/QObject>
#include <optional>

namespace platform {

// One item in the menu bar (the system tray here): an image, a tool tip, clicks, and a menu that
// opens under it on request.
class StatusItem : public QObject {
    Q_OBJECT
public:
    enum class MouseButton { Left, Right, Middle };
    Q_ENUM(MouseButton)

    using QObject::QObject;

    virtual void setImage(const Image& image) = 0;
    virtual Image image() const = 0;
    // Text beside the image (the tray shows no text: it is drawn into the item's picture).
    virtual void setTitle(const QString& text) = 0;
    virtual QString title() const = 0;
    virtual void setToolTip(const QString& text) = 0;
    virtual QString toolTip() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    // The item's frame in global coordinates, when the host tells it.
    virtual std::optional<Rect> frame() const = 0;
    // Whether the host tells frames at all (XEmbed trays do, StatusNotifierItem hosts do not).
    virtual bool reportsFrame() const { return true; }
    // Opens the menu under the item. Returns at once; menuClosed() follows when it closes.
    virtual void popUpMenu(const Menu& menu) = 0;
    virtual bool isMenuOpen() const = 0;

Q_SIGNALS:
    // `where` is the pointer position in global coordinates at the click.
    void clicked(platform::StatusItem::MouseButton button, platform::Point where);
    void menuClosed();
};

} // namespace platform
