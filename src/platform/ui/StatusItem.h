#pragma once

#include "platform/core/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <functional>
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
    // The menu a right click opens. The tray host shows it (StatusNotifierItem hosts draw it
    // themselves from the exported menu), and `provider` builds it anew each time it is about to
    // open, so it is always current. Without a provider a right click is reported by clicked().
    virtual void setMenuProvider(std::function<Menu()> provider) = 0;
    // What the menu shows has changed: it is built anew now, not only as it opens, so that a
    // host holding an exported copy draws it whole and every item acts on the first click. Not
    // while the menu is open.
    virtual void invalidateMenu() = 0;
    virtual bool isMenuOpen() const = 0;
    // The colour of the panel's text, in which template images and the title are drawn.
    virtual QColor labelColor() const = 0;

    // Draws the item's square picture at the pixel size the host shows it, in the panel's text
    // colour: a tray square holds no strip, so what it shows is drawn for its size.
    using PictureDrawer = std::function<QImage(int pixels, const QColor& labelColor)>;
    // While a drawer is set it gives the picture instead of the image and title. `key` names what it
    // draws: an equal key set again changes nothing; no drawer returns to the image and title.
    virtual void setPictureDrawer(PictureDrawer drawer, const QString& key) = 0;
    virtual QString pictureKey() const = 0;

protected:
    // Whether setting `drawer` under `key` changes what an item with `current` under `currentKey` shows.
    static bool changesPicture(const PictureDrawer& current, const QString& currentKey, const PictureDrawer& drawer,
                               const QString& key) {
        if (!drawer || !current)
            return static_cast<bool>(drawer) != static_cast<bool>(current);
        return key != currentKey;
    }

public:

Q_SIGNALS:
    // `where` is the pointer position in global coordinates at the click.
    void clicked(platform::StatusItem::MouseButton button, platform::Point where);
    // The menu is about to open; its items are built right after this.
    void menuWillOpen();
    void menuClosed();
    void labelColorChanged();
};

} // namespace platform
