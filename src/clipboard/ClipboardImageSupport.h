#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>

// Which files count as images (by their extension).
namespace ClipboardHistoryImageSupport {

const QSet<QString>& imageExtensions();
bool isImageFileName(const QString& nameOrPath);
// The same, and a file exists at the path.
bool isImageFilePath(const QString& path);

} // namespace ClipboardHistoryImageSupport
