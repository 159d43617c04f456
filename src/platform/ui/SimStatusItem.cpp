#include "platform/ui/SimStatusItem.h"

#include "platform/ui/LinuxScreens.h"
#include "platform/ui/QtMenu.h"
#include "platform/ui/StatusPicture.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>
#include <cmath>

namespace platform {

namespace {
class StandInWidget final : public QWidget {
public:
    explicit StandInWidget(SimStatusItem* item)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_item(item) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowTitle(QStringLiteral("Quorvelle status item"));
        setFixedSize(40, 28);
    }
    QImage icon;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x30, 0x30, 0x30));
        if (icon.isNull())
            return;
        const QSizeF s = icon.deviceIndependentSize();
        p.drawImage(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), icon);
    }
    void mousePressEvent(QMouseEvent* e) override {
        const Point where = LinuxScreens::toGlobal(e->globalPosition());
        using B = StatusItem::MouseButton;
        const B button = e->button() == Qt::RightButton ? B::Right : e->button() == Qt::MiddleButton ? B::Middle : B::Left;
        m_item->click(button, where);
    }

private:
    SimStatusItem* m_item;
};
} // namespace

SimStatusItem::SimStatusItem(QObject* parent) : StatusItem(parent) {}

SimStatusItem::~SimStatusItem() {
    delete m_qmenu.data();
    delete m_standIn;
}

void SimStatusItem::setImage(const Image& image) {
    m_image = image;
    ++m_imageChanges;
    refreshStandIn();
}

void SimStatusItem::setPictureDrawer(PictureDrawer drawer, const QString& key) {
    if (!changesPicture(m_pictureDrawer, m_pictureKey, drawer, key))
        return;
    m_pictureDrawer = std::move(drawer);
    m_pictureKey = m_pictureDrawer ? key : QString();
    ++m_imageChanges;
    refreshStandIn();
}

QImage SimStatusItem::drawnPicture(int pixels) const {
    return m_pictureDrawer ? m_pictureDrawer(pixels, m_labelColor) : QImage();
}

void SimStatusItem::setTitle(const QString& text) {
    m_title = text;
    ++m_imageChanges;
    refreshStandIn();
}

void SimStatusItem::setVisible(bool visible) {
    m_visible = visible;
    if (m_standIn)
        m_standIn->setVisible(visible);
}

void SimStatusItem::setLabelColor(const QColor& color) {
    if (color == m_labelColor)
        return;
    m_labelColor = color;
    refreshStandIn();
    Q_EMIT labelColorChanged();
}

void SimStatusItem::click(MouseButton button, Point where) {
    if (button == MouseButton::Right && m_menuProvider) {
        showMenu();
        return;
    }
    Q_EMIT clicked(button, where);
}

void SimStatusItem::invalidateMenu() {
    if (m_menuProvider && !m_menuOpen)
        m_preparedMenu = m_menuProvider();
}

void SimStatusItem::showMenu() {
    if (m_menuOpen)
        closeMenu();
    m_menuOpen = true;
    Q_EMIT menuWillOpen();
    m_openMenu = m_menuProvider();
    if (!m_standIn)
        return;
    QMenu* qmenu = buildQMenu(m_openMenu);
    m_qmenu = qmenu;
    connect(qmenu, &QMenu::aboutToHide, this, [this, qmenu] {
        qmenu->deleteLater();
        if (m_menuOpen)
            closeMenu();
    });
    qmenu->popup(m_standIn->mapToGlobal(QPoint(0, m_standIn->height())));
}

bool SimStatusItem::choose(const QStringList& titlePath) {
    if (!m_menuOpen || titlePath.isEmpty())
        return false;
    const Menu* level = &m_openMenu;
    for (int i = 0; i < titlePath.size(); ++i) {
        const MenuItem* found = nullptr;
        for (const MenuItem& item : *level) {
            if (item.kind != MenuItem::Kind::Separator && item.title == titlePath.at(i)) {
                found = &item;
                break;
            }
        }
        if (!found || !found->enabled)
            return false;
        if (i + 1 < titlePath.size()) {
            if (found->kind != MenuItem::Kind::Submenu)
                return false;
            level = &found->items;
            continue;
        }
        if (found->kind != MenuItem::Kind::Action)
            return false;
        auto action = found->action;
        closeMenu();
        if (action)
            action();
        return true;
    }
    return false;
}

void SimStatusItem::dismissMenu() {
    if (m_menuOpen)
        closeMenu();
}

void SimStatusItem::closeMenu() {
    m_menuOpen = false;
    if (m_qmenu)
        m_qmenu->hide();
    Q_EMIT menuClosed();
}

void SimStatusItem::showStandIn() {
    if (m_standIn)
        return;
    auto* w = new StandInWidget(this);
    m_standIn = w;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->availableGeometry();
        w->move(g.right() - w->width() - 8, g.top());
        m_frame = LinuxScreens::toGlobal(QRectF(QRect(w->pos(), w->size())));
    }
    refreshStandIn();
    w->setVisible(m_visible);
}

void SimStatusItem::refreshStandIn() {
    auto* w = static_cast<StandInWidget*>(m_standIn);
    if (!w)
        return;
    if (m_pictureDrawer) {
        w->icon = m_pictureDrawer(static_cast<int>(std::lround(22 * w->devicePixelRatioF())), m_labelColor);
        w->icon.setDevicePixelRatio(w->devicePixelRatioF());
    } else {
        w->icon = composeStatusPicture(m_image, m_title, w->devicePixelRatioF(), m_labelColor);
    }
    w->update();
}

} // namespace platform
