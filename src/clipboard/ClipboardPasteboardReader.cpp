#include "clipboard/ClipboardPasteboardReader.h"

#include "clipboard/ClipboardCaptureRules.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

namespace ClipboardPasteboardReader {

using platform::Pasteboard;

namespace {

QList<QUrl> urlsOf(const QByteArray& list) {
    QList<QUrl> urls;
    for (const QByteArray& raw : list.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        urls << QUrl::fromEncoded(line, QUrl::StrictMode);
    }
    return urls;
}

} // namespace

QStringList filePathsFromURIList(const QByteArray& list) {
    QStringList paths;
    for (const QUrl& url : urlsOf(list)) {
        if (url.isValid() && url.isLocalFile())
            paths << QDir::cleanPath(url.toLocalFile());
    }
    return paths;
}

std::optional<QStringList> copiedFilePaths(Pasteboard& pasteboard, const QStringList& types) {
    std::optional<QByteArray> list;
    if (types.contains(Pasteboard::uriList)) {
        list = pasteboard.data(Pasteboard::uriList);
    } else if (types.contains(Pasteboard::gnomeCopiedFiles)) {
        // "copy" or "cut" first, then one link a line.
        if (std::optional<QByteArray> gnome = pasteboard.data(Pasteboard::gnomeCopiedFiles)) {
            const qsizetype firstBreak = gnome->indexOf('\n');
            list = firstBreak < 0 ? QByteArray() : gnome->mid(firstBreak + 1);
        }
    }
    if (!list)
        return std::nullopt;
    const QStringList paths = filePathsFromURIList(*list);
    if (paths.isEmpty() || paths.size() > maxFilePaths)
        return std::nullopt;
    return paths;
}

std::optional<PNGImage> copiedPNGImage(Pasteboard& pasteboard, const QStringList& types) {
    const bool isPNG = types.contains(Pasteboard::png);
    if (!isPNG && !types.contains(Pasteboard::tiff))
        return std::nullopt;
    const std::optional<QByteArray> data = pasteboard.data(isPNG ? Pasteboard::png : Pasteboard::tiff);
    if (!data || data->size() > (isPNG ? maxPNGBytes : maxTIFFBytes))
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(*data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, isPNG ? "png" : "tiff");
    PNGImage image;
    if (isPNG) {
        const QSize size = reader.size();
        if (!reader.canRead() || size.width() < 1 || size.height() < 1)
            return std::nullopt;
        image = {*data, size.width(), size.height()};
    } else {
        const QImage decoded = reader.read();
        if (decoded.isNull() || decoded.width() < 1 || decoded.height() < 1)
            return std::nullopt;
        QBuffer out(&image.png);
        out.open(QIODevice::WriteOnly);
        if (!decoded.save(&out, "png"))
            return std::nullopt;
        image.width = decoded.width();
        image.height = decoded.height();
    }
    if (image.png.size() > maxPNGBytes)
        return std::nullopt;
    return image;
}

std::optional<QString> webURLString(Pasteboard& pasteboard, const QStringList& types) {
    if (types.contains(Pasteboard::uriList)) {
        if (std::optional<QByteArray> list = pasteboard.data(Pasteboard::uriList)) {
            for (const QUrl& url : urlsOf(*list)) {
                const QString scheme = url.scheme().toLower();
                if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                    !url.host().isEmpty())
                    return QString::fromUtf8(url.toEncoded());
            }
        }
    }
    if (types.contains(Pasteboard::mozUrl)) {
        // Firefox writes UTF-16: the link, a line break, the title.
        if (std::optional<QByteArray> moz = pasteboard.data(Pasteboard::mozUrl)) {
            const QString text = moz->size() % 2 == 0 && moz->contains('\0')
                                     ? QString::fromUtf16(reinterpret_cast<const char16_t*>(moz->constData()),
                                                          moz->size() / 2)
                                     : QString::fromUtf8(*moz);
            const QString first = text.section(QLatin1Char('\n'), 0, 0);
            if (ClipboardHistorySensitiveText::isWebURL(first))
                return first.trimmed();
        }
    }
    return std::nullopt;
}

std::optional<QString> plainText(Pasteboard& pasteboard, const QStringList& types) {
    for (const QString& type : {Pasteboard::utf8Text, Pasteboard::plainTextUtf8, Pasteboard::plainText}) {
        if (!types.contains(type))
            continue;
        if (std::optional<QByteArray> bytes = pasteboard.data(type))
            return QString::fromUtf8(*bytes);
    }
    return std::nullopt;
}

std::optional<ClipboardCapturedContent> read(Pasteboard& pasteboard, bool includeImagesFiles,
                                             const std::optional<QString>& screenshotFolder) {
    const QStringList types = pasteboard.types();
    if (types.isEmpty() || ClipboardHistorySensitiveText::isConcealed(types))
        return std::nullopt;
    if (types.contains(ClipboardHistorySensitiveText::passwordManagerHintType)) {
        const std::optional<QByteArray> hint = pasteboard.data(ClipboardHistorySensitiveText::passwordManagerHintType);
        if (hint && ClipboardHistorySensitiveText::isSecretHint(*hint))
            return std::nullopt;
    }
    if (includeImagesFiles) {
        if (std::optional<QStringList> paths = copiedFilePaths(pasteboard, types)) {
            if (ClipboardHistoryCapturePolicy::isCopiedScreenshot(*paths, screenshotFolder)) {
                std::optional<PNGImage> image = copiedPNGImage(pasteboard, types);
                if (!image)
                    return std::nullopt;
                return ClipboardCapturedContent{ClipboardCapturedContent::Kind::image, {}, image->png, image->width,
                                                image->height, {}};
            }
            return ClipboardCapturedContent{ClipboardCapturedContent::Kind::files, *paths, {}, 0, 0, {}};
        }
        if (std::optional<PNGImage> image = copiedPNGImage(pasteboard, types))
            return ClipboardCapturedContent{ClipboardCapturedContent::Kind::image, {}, image->png, image->width,
                                            image->height, {}};
    }
    const std::optional<QString> text =
        ClipboardHistoryPasteboardText::preferredText(webURLString(pasteboard, types), plainText(pasteboard, types));
    if (!text)
        return std::nullopt;
    return ClipboardCapturedContent{ClipboardCapturedContent::Kind::text, {}, {}, 0, 0, *text};
}

} // namespace ClipboardPasteboardReader
