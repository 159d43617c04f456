#include "app/services/BlackHoleGlyph.h"

#include "app/services/AppInfo.h"
#include "platform/ui/SymbolImage.h"

#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <cmath>

namespace BlackHoleGlyph {

namespace {

using platform::Image;
using platform::Size;
using platform::SymbolImage;

const QColor systemRed{0xFF, 0x3B, 0x30};

constexpr double scales[] = {1.0, 2.0};

// The blue an icon shows while an update waits.
const QColor attentionBlue{0x00, 0x7A, 0xFF};

Image tinted(const Image& source, const QColor& color) {
    const Size size = source.size();
    Image image(size);
    for (double scale : scales) {
        const QImage rep = source.bestRepresentation(scale);
        image.addRepresentation(Image::draw(size, scale, [&](QPainter& p) {
            const QRectF rect(0, 0, size.width, size.height);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(rect, rep);
            p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            p.fillRect(rect, color);
        }));
    }
    image.setAccessibilityDescription(source.accessibilityDescription());
    return image;
}

struct InkBox {
    double x, y, width, height; // points, y up from the bottom of the symbol
};

// The box of the symbol's visible pixels: symbols differ in their empty margins, so the icon places
// their ink, not their boxes.
std::optional<InkBox> inkBox(const SymbolImage& symbol) {
    const int width = 2 * static_cast<int>(std::ceil(symbol.size().width));
    const int height = 2 * static_cast<int>(std::ceil(symbol.size().height));
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull())
        return std::nullopt;
    bitmap.fill(Qt::transparent);
    {
        QPainter p(&bitmap);
        symbol.draw(p, QRectF(0, 0, width, height));
    }
    int minColumn = width, maxColumn = -1, minRow = height, maxRow = -1;
    for (int row = 0; row < height; ++row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(bitmap.constScanLine(row));
        for (int column = 0; column < width; ++column) {
            if (qAlpha(line[column]) / 255.0 > 0.05) {
                minColumn = std::min(minColumn, column);
                maxColumn = std::max(maxColumn, column);
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
        }
    }
    if (maxColumn < 0)
        return std::nullopt;
    const InkBox box{minColumn / 2.0, (height - 1 - maxRow) / 2.0, (maxColumn - minColumn + 1) / 2.0,
                     (maxRow - minRow + 1) / 2.0};
    if (!(box.width > 0) || !(box.height > 0))
        return std::nullopt;
    return box;
}

Image fixedSizeSymbol(const QString& named, double drop) {
    const std::optional<SymbolImage> symbol = SymbolImage::named(named, 15, SymbolImage::Weight::semibold);
    if (!symbol || !(symbol->size().width > 0) || !(symbol->size().height > 0))
        return {};
    const std::optional<InkBox> ink = inkBox(*symbol);
    if (!ink)
        return {};
    const double scale = std::min(24 / ink->width, 16 / ink->height);
    const double x = pointSize.width / 2 - ink->x * scale - ink->width * scale / 2;
    const double y = pointSize.height / 2 - ink->y * scale - ink->height * scale / 2 - drop; // y up
    const double width = symbol->size().width * scale;
    const double height = symbol->size().height * scale;
    const QRectF target(x, pointSize.height - y - height, width, height); // y down
    Image image(pointSize);
    for (double s : scales)
        image.addRepresentation(Image::draw(pointSize, s, [&](QPainter& p) { symbol->draw(p, target); }));
    image.setTemplate(true);
    return image;
}

} // namespace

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
    image.setSymbolicName(symbolicIconName);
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

platform::Image fittedSymbol(const QString& named, double drop) { return fixedSizeSymbol(named, drop); }

platform::Image tintedImage(const platform::Image& source, const QColor& color) { return tinted(source, color); }

platform::Image attentionImage() {
    const platform::Image mark = base();
    if (mark.isNull())
        return fallback(true);
    return tinted(mark, attentionBlue);
}

platform::Image micMutedImage(const platform::Image& over, const QColor& labelColor) {
    if (over.isNull())
        return {};
    const std::optional<SymbolImage> badge =
        SymbolImage::named(QStringLiteral("mic.slash.fill"), 12, SymbolImage::Weight::semibold);
    if (!badge)
        return {};
    const Size icon = over.size();
    const Size mic = badge->size();
    const Size canvas{icon.width + 2 + mic.width, std::max(icon.height, mic.height)};
    platform::Image image(canvas);
    for (double scale : scales) {
        const QImage rep = over.bestRepresentation(scale);
        image.addRepresentation(Image::draw(canvas, scale, [&](QPainter& p) {
            // Centred vertically, so the same in y-up and y-down terms.
            const QRectF iconRect(0, (canvas.height - icon.height) / 2, icon.width, icon.height);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(iconRect, rep);
            if (over.isTemplate()) {
                p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                p.fillRect(iconRect, labelColor);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
            const QRectF badgeRect(icon.width + 2, (canvas.height - mic.height) / 2, mic.width, mic.height);
            badge->draw(p, badgeRect);
            p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            p.fillRect(badgeRect, systemRed);
        }));
    }
    image.setAccessibilityDescription(over.accessibilityDescription());
    return image;
}

platform::Image fallback(bool active) {
    const std::optional<platform::Image> circle = SymbolImage::make(
        QStringLiteral("circle.fill"), 13, active ? SymbolImage::Weight::bold : SymbolImage::Weight::regular);
    platform::Image image;
    if (circle) {
        image = *circle;
    } else {
        // Drawn: a 14-point canvas with the oval inset by 2 points, alike at rest and active.
        const Size size{14, 14};
        const double inset = 2.0;
        image = platform::Image(size);
        for (double scale : scales) {
            image.addRepresentation(Image::draw(size, scale, [&](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawEllipse(QRectF(inset, inset, size.width - 2 * inset, size.height - 2 * inset));
            }));
        }
    }
    image.setTemplate(true);
    image.setAccessibilityDescription(AppInfo::name());
    return image;
}

} // namespace BlackHoleGlyph
