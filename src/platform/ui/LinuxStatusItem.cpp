#include "platform/ui/LinuxStatusItem.h"

#include "platform/ui/LinuxScreens.h"
#include "platform/ui/QtMenu.h"
#include "platform/ui/StatusPicture.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusInterface>
#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>

namespace platform {

LinuxStatusItem::LinuxStatusItem(QObject* parent) : StatusItem(parent), m_tray(new QSystemTrayIcon(this)) {
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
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
            Q_EMIT clicked(MouseButton::Right, where);
            break;
        case QSystemTrayIcon::MiddleClick:
            Q_EMIT clicked(MouseButton::Middle, where);
            break;
        case QSystemTrayIcon::Unknown:
            break;
        }
    });
}

LinuxStatusItem::~LinuxStatusItem() {
    if (m_menu)
        delete m_menu;
}

void LinuxStatusItem::setImage(const Image& image) {
    m_image = image;
    applyIcon();
}

void LinuxStatusItem::setTemplateColor(const QColor& color) {
    if (color == m_templateColor)
        return;
    m_templateColor = color;
    applyIcon();
}

void LinuxStatusItem::applyIcon() {
    QIcon icon;
    for (double scale : {1.0, 2.0}) {
        const QImage bitmap = composeStatusPicture(m_image, m_title, scale, m_templateColor);
        if (!bitmap.isNull())
            icon.addPixmap(QPixmap::fromImage(bitmap));
    }
    m_tray->setIcon(icon);
}

void LinuxStatusItem::setTitle(const QString& text) {
    m_title = text;
    applyIcon();
}

void LinuxStatusItem::setToolTip(const QString& text) { m_tray->setToolTip(text); }

QString LinuxStatusItem::toolTip() const { return m_tray->toolTip(); }

void LinuxStatusItem::setVisible(bool visible) { m_tray->setVisible(visible); }

bool LinuxStatusItem::isVisible() const { return m_tray->isVisible(); }

bool LinuxStatusItem::reportsFrame() const {
    // Qt shows the item through StatusNotifierItem exactly when a host is registered with the
    // watcher; such hosts never tell where the item is.
    static const bool notifierHost = [] {
        QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
                               QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus());
        return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
    }();
    return !notifierHost;
}

std::optional<Rect> LinuxStatusItem::frame() const {
    const QRect g = m_tray->geometry();
    if (g.isEmpty())
        return std::nullopt; // StatusNotifierItem hosts do not tell where the item is
    return LinuxScreens::toGlobal(QRectF(g));
}

void LinuxStatusItem::popUpMenu(const Menu& menu) {
    if (m_menu)
        m_menu->close();
    QMenu* qmenu = buildQMenu(menu);
    m_menu = qmenu;
    connect(qmenu, &QMenu::aboutToHide, this, [this, qmenu] {
        // Deleted later so that the chosen action still fires.
        qmenu->deleteLater();
        Q_EMIT menuClosed();
    });
    QPoint at = QCursor::pos();
    if (auto f = frame())
        at = LinuxScreens::toQt(Rect(f->minX(), f->minY(), f->width(), 0)).topLeft().toPoint();
    qmenu->popup(at);
}

} // namespace platform
