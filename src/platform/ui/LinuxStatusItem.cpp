#include "platform/ui/LinuxStatusItem.h"

#include "platform/ui/LinuxScreens.h"
#include "platform/ui/LinuxStatusItemHost.h"
#include "platform/ui/QtMenu.h"
#include "platform/ui/StatusPicture.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QIconEngine>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <algorithm>
#include <cmath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QWidget>

namespace platform {

namespace {

// Our pictures under a theme icon name: a StatusNotifierItem host that has the name in its icon
// theme draws that (in its own colours, for a symbolic icon), every other host the pictures.
class NamedIconEngine final : public QIconEngine {
public:
    NamedIconEngine(QIcon pictures, QString name) : m_pictures(std::move(pictures)), m_name(std::move(name)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        m_pictures.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return m_pictures.pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return m_pictures.pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return m_pictures.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return m_pictures.availableSizes(mode, state);
    }
    QString iconName() override { return m_name; }
    bool isNull() override { return m_pictures.isNull(); }
    QString key() const override { return QStringLiteral("QuorvelleNamedIcon"); }
    QIconEngine* clone() const override { return new NamedIconEngine(m_pictures, m_name); }

private:
    QIcon m_pictures;
    QString m_name;
};

// A picture drawn for each size asked: the XEmbed tray paints it at its window's size, and the
// StatusNotifierItem export asks a pixmap per listed size, so every host gets pixels made for it.
class DrawnIconEngine final : public QIconEngine {
public:
    DrawnIconEngine(StatusItem::PictureDrawer drawer, QColor labelColor)
        : m_drawer(std::move(drawer)), m_labelColor(labelColor) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const double scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = std::min(rect.width(), rect.height());
        QImage image = m_drawer(static_cast<int>(std::lround(side * scale)), m_labelColor);
        image.setDevicePixelRatio(scale);
        painter->drawImage(QRectF(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0,
                                  side, side),
                           image);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(m_drawer(std::min(size.width(), size.height()), m_labelColor));
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
        const int side = static_cast<int>(std::lround(std::min(size.width(), size.height()) * scale));
        QPixmap pixmap = QPixmap::fromImage(m_drawer(side, m_labelColor));
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    // The sizes panels commonly show tray icons at; a StatusNotifierItem host picks the nearest.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {18, 18}, {20, 20}, {22, 22}, {24, 24}, {28, 28}, {32, 32}, {48, 48}};
    }
    bool isNull() override { return !m_drawer; }
    QString key() const override { return QStringLiteral("QuorvelleDrawnIcon"); }
    QIconEngine* clone() const override { return new DrawnIconEngine(m_drawer, m_labelColor); }

private:
    StatusItem::PictureDrawer m_drawer;
    QColor m_labelColor;
};

// Whether the icon theme has the symbolic icon `name` where the application installs it: a host
// that cannot find a name it was given may show a missing-icon picture instead of our own.
bool themeHasSymbolicIcon(const QString& name) {
    static QHash<QString, bool> known;
    auto it = known.constFind(name);
    if (it == known.constEnd()) {
        const QString path = QStringLiteral("icons/hicolor/scalable/status/") + name + QStringLiteral(".svg");
        it = known.insert(name, !QStandardPaths::locate(QStandardPaths::GenericDataLocation, path).isEmpty());
    }
    return *it;
}

} // namespace

LinuxStatusItem::LinuxStatusItem(const Appearance& appearance, QObject* parent)
    : StatusItem(parent), m_appearance(appearance) {
    m_labelColor = labelColorFor(LinuxStatusItemHost::shared().publishedForeground(), m_appearance.colorScheme());
    connect(&m_appearance, &Appearance::changed, this, &LinuxStatusItem::updateLabelColor);
    connect(&LinuxStatusItemHost::shared(), &LinuxStatusItemHost::colorsChanged, this,
            &LinuxStatusItem::updateLabelColor);
    // Qt's first tray icon waits for the desktop's tray watcher; until that is settled the item
    // keeps what it is given and shows it as soon as the icon exists.
    LinuxStatusItemHost::shared().whenTrayDecided(this, [this] { makeTray(); });
}

LinuxStatusItem::~LinuxStatusItem() {
    // The tray icon first: it exports the menu's platform menu.
    m_tray.reset();
    m_contextMenu.reset();
}

void LinuxStatusItem::makeTray() {
    m_tray = std::make_unique<QSystemTrayIcon>();
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        const Point where = LinuxScreens::toGlobal(QPointF(QCursor::pos()));
        switch (reason) {
        case QSystemTrayIcon::Trigger:
            Q_EMIT clicked(MouseButton::Left, where);
            break;
        case QSystemTrayIcon::DoubleClick:
            // The first press of a double click came as a Trigger already: a second click would
            // close what the first opened.
            break;
        case QSystemTrayIcon::Context:
            if (!m_menuProvider) {
                Q_EMIT clicked(MouseButton::Right, where);
            } else if (!m_menuOpen && m_contextMenu) {
                // An XEmbed tray has opened the menu already; a StatusNotifierItem host that asks
                // the item for its menu instead of showing the exported one gets it here.
                m_contextMenu->popup(QCursor::pos());
            }
            break;
        case QSystemTrayIcon::MiddleClick:
            Q_EMIT clicked(MouseButton::Middle, where);
            break;
        case QSystemTrayIcon::Unknown:
            break;
        }
    });
    if (m_menuProvider && m_contextMenu) {
        m_tray->setContextMenu(m_contextMenu.get());
        m_menuExported = true;
    }
    m_tray->setToolTip(m_toolTip);
    applyIcon();
    m_tray->setVisible(m_visible);
}

QColor LinuxStatusItem::labelColorFor(const std::optional<QColor>& published, ColorScheme scheme) {
    if (published && published->isValid())
        return QColor(published->red(), published->green(), published->blue());
    return QColor::fromRgba(scheme == ColorScheme::dark ? lightLabel : darkLabel);
}

void LinuxStatusItem::updateLabelColor() {
    const QColor color = labelColorFor(LinuxStatusItemHost::shared().publishedForeground(), m_appearance.colorScheme());
    if (color == m_labelColor)
        return;
    m_labelColor = color;
    applyIcon();
    Q_EMIT labelColorChanged();
}

void LinuxStatusItem::setImage(const Image& image) {
    m_image = image;
    applyIcon();
}

void LinuxStatusItem::setTitle(const QString& text) {
    m_title = text;
    applyIcon();
}

void LinuxStatusItem::setPictureDrawer(PictureDrawer drawer, const QString& key) {
    if (!changesPicture(m_pictureDrawer, m_pictureKey, drawer, key))
        return;
    m_pictureDrawer = std::move(drawer);
    m_pictureKey = m_pictureDrawer ? key : QString();
    applyIcon();
}

void LinuxStatusItem::applyIcon() {
    if (m_pictureDrawer) {
        if (m_tray)
            m_tray->setIcon(QIcon(new DrawnIconEngine(m_pictureDrawer, m_labelColor)));
        return;
    }
    QIcon pictures;
    for (double scale : {1.0, 2.0}) {
        const QImage bitmap = composeStatusPicture(m_image, m_title, scale, m_labelColor);
        if (!bitmap.isNull())
            pictures.addPixmap(QPixmap::fromImage(bitmap));
    }
    // Only the plain glyph has a symbolic twin; a title, a tint or a badge is ours to draw.
    const bool symbolic = m_title.isEmpty() && m_image.isTemplate() && !m_image.symbolicName().isEmpty() &&
                          themeHasSymbolicIcon(m_image.symbolicName());
    if (m_tray)
        m_tray->setIcon(symbolic && !pictures.isNull() ? QIcon(new NamedIconEngine(pictures, m_image.symbolicName()))
                                                        : pictures);
}

void LinuxStatusItem::setToolTip(const QString& text) {
    m_toolTip = text;
    if (m_tray)
        m_tray->setToolTip(text);
}

void LinuxStatusItem::setVisible(bool visible) {
    m_visible = visible;
    if (m_tray)
        m_tray->setVisible(visible);
}

bool LinuxStatusItem::reportsFrame() const { return !LinuxStatusItemHost::shared().showsNotifierItems(); }

QRect LinuxStatusItem::spanPanel(const QRect& icon, const std::optional<QRect>& panel) {
    // A tray that shrinks to its icons can be narrower than high and still be a row.
    const bool row = panel && (panel->width() > panel->height() || panel->height() <= 64);
    if (!row || !panel->contains(icon.center()))
        return icon;
    return QRect(icon.x(), panel->y(), icon.width(), panel->height());
}

QWidget* LinuxStatusItem::embeddedIcon() const {
    if (!m_tray)
        return nullptr;
    // Qt's XEmbed tray icon is a top-level widget of its own at the icon's place.
    const QPoint middle = m_tray->geometry().center();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QSystemTrayIconSys") && widget->isVisible() &&
            QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(middle))
            return widget;
    return nullptr;
}

std::optional<Rect> LinuxStatusItem::frame() const {
    if (!m_tray)
        return std::nullopt;
    const QRect icon = m_tray->geometry();
    if (icon.isEmpty())
        return std::nullopt; // StatusNotifierItem hosts do not tell where the item is
    std::optional<QRect> panel;
    if (QWidget* widget = embeddedIcon()) {
        panel = LinuxStatusItemHost::topLevelGeometry(widget->winId());
        // The window system counts device pixels, Qt device-independent ones.
        if (panel && widget->screen()) {
            const qreal ratio = widget->screen()->devicePixelRatio();
            panel = QRectF(panel->x() / ratio, panel->y() / ratio, panel->width() / ratio, panel->height() / ratio)
                        .toAlignedRect();
        }
    }
    return LinuxScreens::toGlobal(QRectF(spanPanel(icon, panel)));
}

void LinuxStatusItem::setMenuProvider(std::function<Menu()> provider) {
    const bool hadMenu = bool(m_menuProvider);
    m_menuProvider = std::move(provider);
    if (!m_menuProvider) {
        if (hadMenu && m_menuExported) {
            // A StatusNotifierItem keeps an exported menu for its whole life: make it anew.
            m_tray.reset();
            m_menuExported = false;
            makeTray();
        }
        return;
    }
    if (!m_contextMenu) {
        m_contextMenu = std::make_unique<QMenu>();
        m_contextMenu->setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu);
        connect(m_contextMenu.get(), &QMenu::aboutToShow, this, &LinuxStatusItem::menuAboutToShow);
        connect(m_contextMenu.get(), &QMenu::aboutToHide, this, [this] {
            if (!m_menuOpen)
                return;
            m_menuOpen = false;
            Q_EMIT menuClosed();
            if (m_menuStale) {
                // Later: the menu is still closing, and its chosen item has yet to run.
                QPointer<LinuxStatusItem> self(this);
                QMetaObject::invokeMethod(
                    this,
                    [self] {
                        if (self)
                            self->invalidateMenu();
                    },
                    Qt::QueuedConnection);
            }
        });
    }
    // Hosts that show the exported menu at once have items from the start; they are built again
    // as the menu opens.
    fillQMenu(m_contextMenu.get(), m_menuProvider());
    if (m_tray && !m_menuExported) {
        m_tray->setContextMenu(m_contextMenu.get());
        m_menuExported = true;
    }
}

void LinuxStatusItem::invalidateMenu() {
    // Our own open menu is not changed under the pointer: it is built again as it closes. A host
    // drawing the exported copy need not say when its menu closes, so that copy is built again
    // now; later, because the change may come from one of its items, which must outlive its click.
    if (m_menuOpen && m_contextMenu && m_contextMenu->isVisible()) {
        m_menuStale = true;
        return;
    }
    m_menuStale = false;
    if (!m_menuProvider || !m_contextMenu || m_refillQueued)
        return;
    m_refillQueued = true;
    QPointer<LinuxStatusItem> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            self->m_refillQueued = false;
            if (self->m_menuProvider && self->m_contextMenu && !self->m_contextMenu->isVisible())
                fillQMenu(self->m_contextMenu.get(), self->m_menuProvider());
        },
        Qt::QueuedConnection);
}

void LinuxStatusItem::menuAboutToShow() {
    m_menuOpen = true;
    Q_EMIT menuWillOpen();
    if (m_menuProvider && m_contextMenu)
        fillQMenu(m_contextMenu.get(), m_menuProvider());
}

} // namespace platform
