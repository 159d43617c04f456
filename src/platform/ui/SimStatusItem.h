#pragma once

#include "platform/ui/StatusItem.h"

#include <QtCore/QPointer>

class QMenu;
class QWidget;

namespace platform {

// A status item whose state a test reads and whose clicks and menu choices a test makes.
// With a stand-in window (demos without a tray host) it also shows itself as a small window at
// the top-right corner of the screen that answers clicks like a tray icon.
class SimStatusItem final : public StatusItem {
    Q_OBJECT
public:
    explicit SimStatusItem(QObject* parent = nullptr);
    ~SimStatusItem() override;

    void setImage(const Image& image) override;
    Image image() const override { return m_image; }
    void setTitle(const QString& text) override;
    QString title() const override { return m_title; }
    void setToolTip(const QString& text) override { m_toolTip = text; }
    QString toolTip() const override { return m_toolTip; }
    void setVisible(bool visible) override;
    bool isVisible() const override { return m_visible; }
    std::optional<Rect> frame() const override { return m_frame; }
    void setMenuProvider(std::function<Menu()> provider) override { m_menuProvider = std::move(provider); }
    void invalidateMenu() override;
    bool isMenuOpen() const override { return m_menuOpen; }
    QColor labelColor() const override { return m_labelColor; }
    void setLabelColor(const QColor& color);
    void setPictureDrawer(PictureDrawer drawer, const QString& key) override;
    QString pictureKey() const override { return m_pictureKey; }
    // The picture as a host showing the item at `pixels` square would draw it; null without a drawer.
    QImage drawnPicture(int pixels) const;

    void setFrame(std::optional<Rect> frame) { m_frame = frame; }
    // How many times the picture was set (image or title): a pass that changes nothing sets none.
    int imageChanges() const { return m_imageChanges; }
    // The menu as it was last built ahead of opening (by invalidateMenu()).
    const Menu& preparedMenu() const { return m_preparedMenu; }

    // Scripted use. A right click opens the menu when there is a provider, as a tray does.
    void click(MouseButton button, Point where = {});
    const Menu& openMenu() const { return m_openMenu; }
    // Chooses the item at a path of titles ("Activate for…", "1 hour") and closes the menu.
    // Returns false when the menu is not open or the path names no enabled action.
    bool choose(const QStringList& titlePath);
    void dismissMenu();

    void showStandIn();

private:
    void showMenu();
    void closeMenu();
    void refreshStandIn();

    Image m_image;
    QString m_toolTip;
    QString m_title;
    bool m_visible = true;
    std::optional<Rect> m_frame;
    std::function<Menu()> m_menuProvider;
    Menu m_openMenu;
    Menu m_preparedMenu;
    bool m_menuOpen = false;
    QColor m_labelColor{0xf2, 0xf2, 0xf2};
    int m_imageChanges = 0;
    PictureDrawer m_pictureDrawer;
    QString m_pictureKey;
    QWidget* m_standIn = nullptr;
    QPointer<QMenu> m_qmenu;
};

} // namespace platform
