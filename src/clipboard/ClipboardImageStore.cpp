#include "clipboard/ClipboardImageStore.h"

#include "platform/core/PrivateFileStore.h"
#include "platform/core/RegularFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

namespace {
// A stored image is at most what capture accepts.
constexpr qint64 maxImageBytes = 16 * 1024 * 1024;
} // namespace

ClipboardImageStore::ClipboardImageStore(std::optional<QString> container) : m_container(std::move(container)) {}

std::optional<QString> ClipboardImageStore::directory() const {
    if (!m_container)
        return std::nullopt;
    return QDir(*m_container).filePath(QStringLiteral("ClipboardImages"));
}

std::optional<QString> ClipboardImageStore::store(const QByteArray& png) const {
    const std::optional<QString> folder = directory();
    if (!folder)
        return std::nullopt;
    platform::PrivateFileStore::createDirectory(*folder, m_container);
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".png");
    if (!platform::PrivateFileStore::write(png, QDir(*folder).filePath(name), m_container))
        return std::nullopt;
    return name;
}

void ClipboardImageStore::cleanup(const QSet<QString>& keptNames) const {
    const std::optional<QString> folder = directory();
    if (!folder)
        return;
    QDir dir(*folder);
    if (!dir.exists())
        return;
    const QFileInfoList items = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : items) {
        if (keptNames.contains(item.fileName()))
            continue;
        if (item.isDir() && !item.isSymLink())
            QDir(item.filePath()).removeRecursively();
        else
            QFile::remove(item.filePath());
    }
}

std::optional<QByteArray> ClipboardImageStore::imageData(const QString& name) const {
    const std::optional<QString> folder = directory();
    if (!folder || name.isEmpty() || name != QFileInfo(name).fileName() || name == QLatin1String("..") ||
        name == QLatin1String("."))
        return std::nullopt;
    auto contents = platform::RegularFile::read(QDir(*folder).filePath(name), maxImageBytes);
    if (!contents)
        return std::nullopt;
    return contents.value().bytes;
}
