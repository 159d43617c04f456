#pragma once

#include <QtGui/QPainterPath>
#include <QtQuick/QQuickPaintedItem>

// A miniature desktop (wallpaper, menu bar and one window) in the light or dark look, filling its
// size, clipped to a rounded rectangle. With `lowerRightHalf` only the triangle through the
// top-right, bottom-right and bottom-left corners is drawn, so a dark one laid over a light one
// shows both looks side by side.
class DesktopThumbnail : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark MEMBER m_dark NOTIFY changed)
    Q_PROPERTY(bool lowerRightHalf MEMBER m_lowerRightHalf NOTIFY changed)
    Q_PROPERTY(qreal cornerRadius MEMBER m_cornerRadius NOTIFY changed)
public:
    explicit DesktopThumbnail(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    // The lower-right half of `rect`: the triangle through its top-right, bottom-right and
    // bottom-left corners.
    static QPainterPath diagonalHalf(const QRectF& rect);

Q_SIGNALS:
    void changed();

private:
    bool m_dark = false;
    bool m_lowerRightHalf = false;
    qreal m_cornerRadius = 0;
};
