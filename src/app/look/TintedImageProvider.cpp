#include "app/look/TintedImageProvider.h"

#include "app/look/SymbolThemeIcons.h"
#include "platform/core/Bundle.h"
#include "platform/ui/SymbolImage.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QPainter>

namespace {

QImage tinted(const QImage& source, const QColor& color) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    return image;
}

platform::SymbolImage::Weight weightNamed(const QString& name) {
    if (name == QLatin1String("semibold"))
        return platform::SymbolImage::Weight::semibold;
    if (name == QLatin1String("bold"))
        return platform::SymbolImage::Weight::bold;
    return platform::SymbolImage::Weight::regular;
}

QSize pixelSize(QSizeF natural, const QSize& requested) {
    QSize size = (natural * 2).toSize();
    if (requested.width() > 0 && requested.height() > 0)
        size = requested;
    else if (requested.width() > 0 && natural.width() > 0)
        size = QSize(requested.width(), qRound(requested.width() * natural.height() / natural.width()));
    else if (requested.height() > 0 && natural.height() > 0)
        size = QSize(qRound(requested.height() * natural.width() / natural.height()), requested.height());
    return size.expandedTo(QSize(1, 1));
}

} // namespace

TintedImageProvider::TintedImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage TintedImageProvider::brandMark() {
    static const QImage mark = [] {
        const QString path = platform::Bundle::main().pathForResource(QStringLiteral("BrandMark"), QStringLiteral("png"));
        return path.isEmpty() ? QImage() : QImage(path);
    }();
    return mark;
}

QImage TintedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const qsizetype question = id.indexOf(QLatin1Char('?'));
    const QString path = question < 0 ? id : id.left(question);
    const QUrlQuery query(question < 0 ? QString() : id.mid(question + 1));
    const QColor color(query.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
    const QColor tint = color.isValid() ? color : QColor(Qt::black);

    QImage result;
    if (path.startsWith(QLatin1String("symbol/"))) {
        const double points = query.queryItemValue(QStringLiteral("size")).toDouble();
        const auto symbol = platform::SymbolImage::named(path.mid(7), points,
                                                         weightNamed(query.queryItemValue(QStringLiteral("weight"))));
        if (symbol) {
            const QSize pixels = pixelSize(QSizeF(symbol->size().width, symbol->size().height), requestedSize);
            result = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            result.fill(Qt::transparent);
            QPainter p(&result);
            symbol->draw(p, QRectF(QPointF(0, 0), QSizeF(pixels)));
            p.end();
            result = tinted(result, tint);
        } else if (SymbolThemeIcons::themeName(path.mid(7))) {
            // The theme draws it: a square as large as the point size.
            const double side = points > 0 ? points : 16;
            result = SymbolThemeIcons::tinted(path.mid(7), pixelSize(QSizeF(side, side), requestedSize), tint);
        }
    } else if (path == QLatin1String("mark")) {
        const QImage mark = brandMark();
        if (!mark.isNull()) {
            const QSize pixels = pixelSize(QSizeF(mark.size()) / 2, requestedSize);
            result = tinted(mark.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), tint);
        }
    }
    if (size)
        *size = result.size();
    return result;
}
