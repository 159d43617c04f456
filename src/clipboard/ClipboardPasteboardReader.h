#pragma once

#include "platform/pasteboard/Pasteboard.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// What one change of the clipboard becomes in the history.
struct ClipboardCapturedContent {
    enum class Kind { files, image, text };
    Kind kind = Kind::text;
    QStringList paths;
    QByteArray png;
    int width = 0;
    int height = 0;
    QString text;
};

// Reading the clipboard for capture, on the pasteboard queue. Concealed contents are never read
// further than their types.
namespace ClipboardPasteboardReader {

inline constexpr int maxFilePaths = 100;
inline constexpr qint64 maxPNGBytes = 16 * 1024 * 1024;
inline constexpr qint64 maxTIFFBytes = 64 * 1024 * 1024;

// `screenshotFolder` is where the application puts the screenshots it copies (none: it has none).
std::optional<ClipboardCapturedContent> read(platform::Pasteboard& pasteboard, bool includeImagesFiles,
                                             const std::optional<QString>& screenshotFolder = std::nullopt);

// The absolute paths of a file copy (text/uri-list, else the GNOME form); none for no files or too many.
std::optional<QStringList> copiedFilePaths(platform::Pasteboard& pasteboard, const QStringList& types);
struct PNGImage {
    QByteArray png;
    int width = 0;
    int height = 0;
};
std::optional<PNGImage> copiedPNGImage(platform::Pasteboard& pasteboard, const QStringList& types);
std::optional<QString> webURLString(platform::Pasteboard& pasteboard, const QStringList& types);
std::optional<QString> plainText(platform::Pasteboard& pasteboard, const QStringList& types);

// File paths from the lines of a uri-list (comments and non-file links left out).
QStringList filePathsFromURIList(const QByteArray& list);

} // namespace ClipboardPasteboardReader
