#include "app/look/DesktopThumbnail.h"

#include <QtGui/QLinearGradient>
#include <algorithm>
#include <QtGui/QPainter>

DesktopThumbnail::DesktopThumbnail(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &DesktopThumbnail::changed, this, [this] { update(); });
}

QPainterPath DesktopThumbnail::diagonalHalf(const QRectF& rect) {
    QPainterPath path;
    path.moveTo(rect.topRight());
    path.lineTo(rect.bottomRight());
    path.lineTo(rect.bottomLeft());
    path.closeSubpath();
    return path;
}

void DesktopThumbnail::paint(QPainter* p) {
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty())
        return;
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    if (m_lowerRightHalf)
        clip = clip.intersected(diagonalHalf(bounds));
    p->setClipPath(clip);

    // Wallpaper.
    QLinearGradient wallpaper(bounds.topLeft(), bounds.bottomRight());
    if (m_dark) {
        wallpaper.setColorAt(0, QColor(28, 34, 74));
        wallpaper.setColorAt(1, QColor(74, 36, 92));
    } else {
        wallpaper.setColorAt(0, QColor(132, 190, 255));
        wallpaper.setColorAt(1, QColor(250, 196, 214));
    }
    p->fillRect(bounds, wallpaper);

    // Menu bar.
    const double bar = std::max(4.0, bounds.height() * 0.1);
    p->fillRect(QRectF(0, 0, bounds.width(), bar), m_dark ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 150));

    // A window with its title bar and three buttons.
    const QRectF window(bounds.width() * 0.18, bar + bounds.height() * 0.14, bounds.width() * 0.64,
                        bounds.height() * 0.62);
    const double radius = std::max(2.0, window.height() * 0.08);
    p->setPen(m_dark ? QPen(QColor(255, 255, 255, 40), 0.5) : QPen(QColor(0, 0, 0, 30), 0.5));
    p->setBrush(m_dark ? QColor(44, 44, 46) : QColor(252, 252, 252));
    p->drawRoundedRect(window, radius, radius);
    const double title = window.height() * 0.2;
    p->setPen(Qt::NoPen);
    p->setBrush(m_dark ? QColor(58, 58, 60) : QColor(232, 232, 234));
    QPainterPath titleBar;
    titleBar.addRoundedRect(QRectF(window.topLeft(), QSizeF(window.width(), title * 2)), radius, radius);
    p->save();
    p->setClipRect(QRectF(window.topLeft(), QSizeF(window.width(), title)), Qt::IntersectClip);
    p->drawPath(titleBar);
    p->restore();
    const double dot = title * 0.45;
    const QColor dots[] = {QColor(255, 95, 87), QColor(254, 188, 46), QColor(40, 200, 64)};
    for (int i = 0; i < 3; ++i) {
        p->setBrush(dots[i]);
        p->drawEllipse(QRectF(window.left() + title * 0.4 + i * dot * 1.6, window.top() + (title - dot) / 2, dot, dot));
    }
    // Two lines of content.
    p->setBrush(m_dark ? QColor(255, 255, 255, 50) : QColor(0, 0, 0, 35));
    for (int i = 0; i < 2; ++i) {
        p->drawRoundedRect(QRectF(window.left() + window.width() * 0.1, window.top() + title * (1.6 + i * 1.0),
                                  window.width() * (i == 0 ? 0.6 : 0.4), title * 0.4),
                           1, 1);
    }
}
