#pragma once

#include "platform/ui/Appearance.h"
#include "platform/ui/StatusItem.h"

#include <QtGui/QColor>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace platform {

// A tray icon: StatusNotifierItem where a watcher runs, XEmbed otherwise; made once Qt has settled
// which (see LinuxStatusItemHost::whenTrayDecided), with everything set on the item before. Template images and the
// title are drawn in the panel's text colour: the one the tray host publishes, else the one that
// suits the desktop's light or dark preference. The plain brand glyph also carries its symbolic
// icon name, for hosts that draw symbolic icons in their own colours. The context menu is the
// tray icon's own menu, so StatusNotifierItem hosts get it exported over D-Bus.
class LinuxStatusItem final : public StatusItem {
    Q_OBJECT
public:
    explicit LinuxStatusItem(const Appearance& appearance, QObject* parent = nullptr);
    ~LinuxStatusItem() override;

    void setImage(const Image& image) override;
    Image image() const override { return m_image; }
    void setTitle(const QString& text) override;
    QString title() const override { return m_title; }
    void setToolTip(const QString& text) override;
    QString toolTip() const override { return m_toolTip; }
    void setVisible(bool visible) override;
    bool isVisible() const override { return m_visible; }
    std::optional<Rect> frame() const override;
    bool reportsFrame() const override;
    void setMenuProvider(std::function<Menu()> provider) override;
    void invalidateMenu() override;
    bool isMenuOpen() const override { return m_menuOpen; }
    QColor labelColor() const override { return m_labelColor; }
    void setPictureDrawer(PictureDrawer drawer, const QString& key) override;
    QString pictureKey() const override { return m_pictureKey; }

    // The panel's text colour: what the tray host publishes, else light text for a desktop that
    // prefers dark and dark text otherwise.
    static QColor labelColorFor(const std::optional<QColor>& published, ColorScheme scheme);
    static constexpr QRgb lightLabel = 0xfff2f2f2;
    static constexpr QRgb darkLabel = 0xff242424;

    // The item's frame reaches across the panel that holds it, as a menu-bar button spans the menu
    // bar: `icon` stretched to the panel's height when the panel is a row and holds the icon.
    static QRect spanPanel(const QRect& icon, const std::optional<QRect>& panel);

private:
    void makeTray();
    void applyIcon();
    void updateLabelColor();
    void menuAboutToShow();
    QWidget* embeddedIcon() const;

    const Appearance& m_appearance;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    Image m_image;
    QString m_title;
    QString m_toolTip;
    bool m_visible = false;
    QColor m_labelColor;
    std::function<Menu()> m_menuProvider;
    PictureDrawer m_pictureDrawer;
    QString m_pictureKey;
    std::unique_ptr<QMenu> m_contextMenu;
    bool m_menuExported = false;
    bool m_menuOpen = false;
    bool m_menuStale = false;
    bool m_refillQueued = false;
};

} // namespace platform
