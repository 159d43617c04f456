#include "clipboard/ClipboardImageSupport.h"

#include <QtCore/QFileInfo>

namespace ClipboardHistoryImageSupport {

const QSet<QString>& imageExtensions() {
    static const QSet<QString> extensions{
        QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("heic"),
        QStringLiteral("heif"), QStringLiteral("tiff"), QStringLiteral("tif"),  QStringLiteral("gif"),
        QStringLiteral("webp"), QStringLiteral("bmp"),  QStringLiteral("ico"),  QStringLiteral("icns"),
        QStringLiteral("svg"),  QStringLiteral("avif")};
    return extensions;
}

bool isImageFileName(const QString& nameOrPath) {
    return imageExtensions().contains(QFileInfo(nameOrPath).suffix().toLower());
}

bool isImageFilePath(const QString& path) { return isImageFileName(path) && QFileInfo::exists(path); }

} // namespace ClipboardHistoryImageSupport
