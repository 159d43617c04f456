#include "app/BlackHoleGlyph.h"

#include "app/AppInfo.h"

#include <QtGui/QImageReader>
#include <QtGui/QPainter>

namespace BlackHoleGlyph {

platform::Image loadBase(const platform::Bundle& bundle) {
    platform::Image image(pointSize);
    for (const char* name : {"MenuBarIcon", "MenuBarIcon@2x"}) {
        const QString path = bundle.pathForResource(QString::fromLatin1(name), QStringLiteral("png"));
        if (path.isEmpty())
            continue;
        QImageReader reader(path, "png");
        const QImage bitmap = reader.read();
        if (!bitmap.isNull())
            image.addRepresentation(bitmap);
    }
    if (image.isNull())
        return {};
    image.setTemplate(true);
    image.setAccessibilityDescription(AppInfo::name());
    return image;
}

platform::Image base() {
    static const platform::Image mark = loadBase(platform::Bundle::main());
    return mark;
}

platform::Image idleImage() {
    const platform::Image mark = base();
    return mark.isNull() ? fallback(false) : mark;
}

platform::Image fallback(bool active) {
    // The drawn form: a 14-point canvas with the oval inset by 2 points, alike at rest and active.
    Q_UNUSED(active)
    const platform::Size size{14, 14};
    const double inset = 2.0;
    platform::Image image(size);
    for (double scale : {1.0, 2.0}) {
        image.addRepresentation(platform::Image::draw(size, scale, [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(QRectF(inset, inset, size.width - 2 * inset, size.height - 2 * inset));
        }));
    }
    image.setTemplate(true);
    image.setAccessibilityDescription(AppInfo::name());
    return image;
}

} // namespace BlackHoleGlyph
