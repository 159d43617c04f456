#include "platform/ui/Image.h"

#include <QtGui/QPainter>
#include <cmath>

namespace platform {

QImage Image::bestRepresentation(double scale) const {
    if (m_representations.isEmpty())
        return {};
    const double wanted = m_size.width * scale;
    const QImage* best = nullptr;
    for (const QImage& rep : m_representations) {
        if (rep.width() >= wanted && (!best || rep.width() < best->width()))
            best = &rep;
    }
    if (!best) {
        for (const QImage& rep : m_representations) {
            if (!best || rep.width() > best->width())
                best = &rep;
        }
    }
    return *best;
}

QImage Image::rendered(double scale, const QColor& templateColor) const {
    QImage rep = bestRepresentation(scale);
    if (rep.isNull())
        return rep;
    const QSize pixels(static_cast<int>(std::ceil(m_size.width * scale)),
                       static_cast<int>(std::ceil(m_size.height * scale)));
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), pixels), rep);
    if (m_template) {
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(out.rect(), templateColor);
    }
    p.end();
    out.setDevicePixelRatio(scale);
    return out;
}

QImage Image::draw(Size size, double scale, const std::function<void(QPainter&)>& drawing) {
    QImage bitmap(static_cast<int>(std::ceil(size.width * scale)), static_cast<int>(std::ceil(size.height * scale)),
                  QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    drawing(p);
    p.end();
    return bitmap;
}

} // namespace platform
