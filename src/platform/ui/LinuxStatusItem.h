#pragma once

#include "platform/ui/StatusItem.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>

class QMenu;
class QSystemTrayIcon;

namespace platform {

// A tray icon: StatusNotifierItem where a watcher runs, XEmbed otherwise. Template images are
// drawn in the tray's text colour.
class LinuxStatusItem final : public StatusItem {
    Q_OBJECT
public:
    explicit LinuxStatusItem(QObject* parent = nullptr);
    ~LinuxStatusItem() override;

    void setImage(const Image& image) override;
    Image image() const override { return m_image; }
    void setTitle(const QString& text) override;
    QString title() const override { return m_title; }
    void setToolTip(const QString& text) override;
    QString toolTip() const override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    std::optional<Rect> frame() const override;
    bool reportsFrame() const override;
    void popUpMenu(const Menu& menu) override;
    bool isMenuOpen() const override { return !m_menu.isNull(); }

    void setTemplateColor(const QColor& color);

private:
    void applyIcon();

    QSystemTrayIcon* m_tray;
    Image m_image;
    QString m_title;
    QColor m_templateColor{0xf2, 0xf2, 0xf2};
    QPointer<QMenu> m_menu;
};

} // namespace platform
