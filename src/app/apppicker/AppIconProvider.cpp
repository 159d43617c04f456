#include "app/apppicker/AppIconProvider.h"

#include "core/apps/InstalledApps.h"
#include "platform/desktop/AppIcons.h"
#include "platform/ui/SymbolImage.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

namespace {

QString source(const QString& kind, const QString& value) {
    return QStringLiteral("image://") + QLatin1String(AppIconProvider::providerId) + QLatin1Char('/') + kind + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

AppIconProvider::AppIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString AppIconProvider::sourceForIcon(const QString& iconValue) { return source(QStringLiteral("icon"), iconValue); }

QString AppIconProvider::sourceForIdentity(const QString& identity) { return source(QStringLiteral("identity"), identity); }

QImage AppIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const qsizetype question = id.indexOf(QLatin1Char('?'));
    const QString path = question < 0 ? id : id.left(question);
    const QUrlQuery query(question < 0 ? QString() : id.mid(question + 1));
    const QString kind = path.section(QLatin1Char('/'), 0, 0);
    const QString value = QUrl::fromPercentEncoding(path.section(QLatin1Char('/'), 1).toLatin1());
    const int side = std::max(16, std::max(requestedSize.width(), requestedSize.height()));

    QImage image;
    if (kind == QLatin1String("icon")) {
        image = platform::AppIcons::image(value, side);
        if (image.isNull())
            image = platform::AppIcons::genericApplication(side);
    } else if (kind == QLatin1String("identity")) {
        image = InstalledApps::icon(value, side);
    } else if (kind == QLatin1String("symbol")) {
        const QColor color(query.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
        if (const auto symbol = platform::SymbolImage::named(value, side))
            image = symbol->tinted(requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(side, side),
                                   color.isValid() ? color : QColor(Qt::black));
    }
    if (size)
        *size = image.size();
    return image;
}
