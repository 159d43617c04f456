#include "platform/desktop/AppIcons.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <mutex>

namespace platform::AppIcons {

namespace {

constexpr qint64 largestFile = 8 * 1024 * 1024;
constexpr int largestSide = 1024;

// Desktops without a theme of their own leave Qt on "hicolor", which holds application icons but
// none of the generic ones; a full theme fills in below it.
void ensureFallbackTheme() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!QIcon::fallbackThemeName().isEmpty() && QIcon::fallbackThemeName() != QLatin1String("hicolor"))
            return;
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& folder : {QStringLiteral("/usr/share/icons"), QDir::homePath() + QStringLiteral("/.local/share/icons")})
            if (!paths.contains(folder))
                paths << folder;
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::themeName().isEmpty())
            QIcon::setThemeName(QStringLiteral("hicolor"));
        for (const QString& theme : {QStringLiteral("Adwaita"), QStringLiteral("breeze")})
            for (const QString& folder : paths)
                if (QFileInfo::exists(folder + QLatin1Char('/') + theme + QStringLiteral("/index.theme"))) {
                    QIcon::setFallbackThemeName(theme);
                    return;
                }
    });
}

QImage fromFile(const QString& path, int pixelSize) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > largestFile)
        return {};
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid())
        size = QSize(pixelSize, pixelSize);
    if (size.width() > largestSide || size.height() > largestSide || reader.format() == "svg" || reader.format() == "svgz")
        size.scale(QSize(pixelSize, pixelSize), Qt::KeepAspectRatio);
    reader.setScaledSize(size);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.scaled(pixelSize, pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A plain rounded tile, for a system without any icon theme.
QImage drawnTile(int pixelSize) {
    QImage image(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = pixelSize * 0.1;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(inset, inset, pixelSize - 2 * inset, pixelSize - 2 * inset), pixelSize * 0.2, pixelSize * 0.2);
    p.fillPath(tile, QColor(0x8e, 0x95, 0xa3));
    p.fillRect(QRectF(pixelSize * 0.3, pixelSize * 0.32, pixelSize * 0.4, pixelSize * 0.06), Qt::white);
    return image;
}

} // namespace

QImage image(const QString& iconValue, int pixelSize) {
    if (iconValue.isEmpty() || pixelSize <= 0)
        return {};
    if (QDir::isAbsolutePath(iconValue))
        return fromFile(iconValue, pixelSize);
    ensureFallbackTheme();
    // Some entries name their icon with an extension the theme lookup does not want.
    QString name = iconValue;
    for (const char* extension : {".png", ".svg", ".xpm"})
        if (name.endsWith(QLatin1String(extension)))
            name.chop(4);
    const QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull())
        return {};
    return icon.pixmap(QSize(pixelSize, pixelSize)).toImage().scaled(pixelSize, pixelSize, Qt::KeepAspectRatio,
                                                                      Qt::SmoothTransformation);
}

QImage genericApplication(int pixelSize) {
    const QImage themed = image(QStringLiteral("application-x-executable"), pixelSize);
    return themed.isNull() ? drawnTile(pixelSize) : themed;
}

} // namespace platform::AppIcons
