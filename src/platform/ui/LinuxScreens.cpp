#include "platform/ui/LinuxScreens.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

namespace platform {

namespace {
QRect primaryGeometry() {
    if (QScreen* primary = QGuiApplication::primaryScreen())
        return primary->geometry();
    return QRect(0, 0, 1440, 900);
}
} // namespace

LinuxScreens::LinuxScreens(QObject* parent) : Screens(parent) {
    auto* app = qGuiApp;
    if (!app)
        return;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watch(s);
        Q_EMIT screensChanged();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &Screens::screensChanged);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &Screens::screensChanged);
    for (QScreen* s : QGuiApplication::screens())
        watch(s);
}

void LinuxScreens::watch(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &Screens::screensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &Screens::screensChanged);
}

Screen LinuxScreens::describe(QScreen* screen, const QRect& primary) const {
    Screen s;
    s.name = screen->name();
    // Output names ("DP-1") identify a display; without one fall back to its model, then its place.
    QString identity = s.name;
    if (identity.isEmpty())
        identity = screen->manufacturer() + screen->model() + screen->serialNumber();
    if (identity.isEmpty())
        identity = QStringLiteral("screen-%1").arg(QGuiApplication::screens().indexOf(screen));
    s.displayID = displayIDForName(identity);
    s.frame = toGlobal(QRectF(screen->geometry()), primary);
    s.visibleFrame = toGlobal(QRectF(screen->availableGeometry()), primary);
    s.backingScaleFactor = screen->devicePixelRatio();
    return s;
}

QList<Screen> LinuxScreens::screens() const {
    QList<Screen> result;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return result;
    const QRect primaryRect = primary->geometry();
    // The primary screen comes first, as the screen that carries the menu bar does.
    result.append(describe(primary, primaryRect));
    for (QScreen* s : QGuiApplication::screens()) {
        if (s != primary)
            result.append(describe(s, primaryRect));
    }
    return result;
}

std::optional<Screen> LinuxScreens::mainScreen() const {
    QScreen* screen = nullptr;
    if (QWindow* focus = QGuiApplication::focusWindow())
        screen = focus->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return describe(screen, primaryGeometry());
}

Point LinuxScreens::mouseLocation() const { return toGlobal(QPointF(QCursor::pos())); }

Rect LinuxScreens::toGlobal(const QRectF& r, const QRect& primary) {
    const double bottom = primary.y() + primary.height();
    return Rect(r.x() - primary.x(), bottom - (r.y() + r.height()), r.width(), r.height());
}

Point LinuxScreens::toGlobal(const QPointF& p, const QRect& primary) {
    const double bottom = primary.y() + primary.height();
    return Point{p.x() - primary.x(), bottom - p.y()};
}

QRectF LinuxScreens::toQt(const Rect& r, const QRect& primary) {
    const double bottom = primary.y() + primary.height();
    return QRectF(r.minX() + primary.x(), bottom - r.maxY(), r.width(), r.height());
}

QPointF LinuxScreens::toQt(const Point& p, const QRect& primary) {
    const double bottom = primary.y() + primary.height();
    return QPointF(p.x + primary.x(), bottom - p.y);
}

Rect LinuxScreens::toGlobal(const QRectF& r) { return toGlobal(r, primaryGeometry()); }
Point LinuxScreens::toGlobal(const QPointF& p) { return toGlobal(p, primaryGeometry()); }
QRectF LinuxScreens::toQt(const Rect& r) { return toQt(r, primaryGeometry()); }
QPointF LinuxScreens::toQt(const Point& p) { return toQt(p, primaryGeometry()); }

quint32 LinuxScreens::displayIDForName(const QString& name) {
    if (name.isEmpty())
        return 0;
    // Output names ("DP-1", "eDP-1") are stable while a display stays connected.
    const QByteArray bytes = name.toUtf8();
    quint32 hash = 2166136261u;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash == 0 ? 1 : hash;
}

} // namespace platform
