#include "platform/ui/StatusPicture.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <cmath>

namespace platform {

QImage composeStatusPicture(const Image& image, const QString& title, double scale, const QColor& textColor) {
    if (title.isEmpty())
        return image.rendered(scale, textColor);
    QFont font;
    font.setPixelSize(13);
    const QStringList lines = title.split(QLatin1Char('\n'));
    if (lines.size() > 1)
        font.setPixelSize(9);
    const QFontMetricsF metrics(font);
    double textWidth = 0;
    for (const QString& line : lines)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const Size imageSize = image.isNull() ? Size{0, 0} : image.size();
    const double height = std::max(imageSize.height, 20.0);
    const double width = imageSize.width + textWidth;
    QImage out(static_cast<int>(std::ceil(width * scale)), static_cast<int>(std::ceil(height * scale)),
               QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    if (!image.isNull()) {
        QImage picture = image.rendered(scale, textColor);
        picture.setDevicePixelRatio(1);
        p.drawImage(QRectF(0, (height - imageSize.height) / 2, imageSize.width, imageSize.height), picture);
    }
    p.setFont(font);
    p.setPen(textColor);
    const double lineHeight = metrics.height();
    double y = (height - lineHeight * lines.size()) / 2 + metrics.ascent();
    for (const QString& line : lines) {
        p.drawText(QPointF(imageSize.width, y), line);
        y += lineHeight;
    }
    p.end();
    out.setDevicePixelRatio(scale);
    return out;
}

} // namespace platform
