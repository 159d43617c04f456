#include "platform/desktop/FreedesktopTrash.h"

#include "platform/core/Log.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QStorageInfo>
#include <filesystem>
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform::FreedesktopTrash {

namespace {
bool isRealFolder(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isSharedTrash(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
}

// The entries of a folder, read before any of them is removed; none when it cannot be read.
std::optional<std::vector<fs::path>> entries(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        found.push_back(it->path());
    if (error)
        return std::nullopt;
    return found;
}

// Removes `path` and, for a folder, everything in it, without following links. Folders are made
// writable for their owner first, so read-only folders inside go too.
bool removeTree(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error)
        return error == std::errc::no_such_file_or_directory;
    if (fs::is_directory(status)) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
        const auto inside = entries(path);
        if (!inside)
            return false;
        bool removedAll = true;
        for (const fs::path& entry : *inside)
            removedAll = removeTree(entry) && removedAll;
        if (!removedAll)
            return false;
    }
    fs::remove(path, error);
    return !error;
}
} // namespace

QStringList folders(const QString& dataHome, const QStringList& mountPoints, uid_t uid) {
    QStringList found;
    const QString home = QDir(dataHome).filePath(QStringLiteral("Trash"));
    if (isRealFolder(home))
        found << home;
    const QString id = QString::number(uid);
    for (const QString& top : mountPoints) {
        const QDir root(top);
        const QString shared = root.filePath(QStringLiteral(".Trash"));
        const QString inShared = QDir(shared).filePath(id);
        if (isSharedTrash(shared) && isRealFolder(inShared) && !found.contains(inShared))
            found << inShared;
        const QString own = root.filePath(QStringLiteral(".Trash-") + id);
        if (isRealFolder(own) && !found.contains(own))
            found << own;
    }
    return found;
}

QStringList currentFolders() {
    QStringList mountPoints;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            mountPoints << volume.rootPath();
    }
    return folders(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), mountPoints, ::getuid());
}

bool empty(const QString& trashFolder) {
    const QDir trash(trashFolder);
    const fs::path files = QFile::encodeName(trash.filePath(QStringLiteral("files"))).toStdString();
    const fs::path info = QFile::encodeName(trash.filePath(QStringLiteral("info"))).toStdString();
    bool removedAll = true;
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(files, error))) {
        const auto items = entries(files);
        removedAll = items.has_value();
        for (const fs::path& item : items.value_or(std::vector<fs::path>())) {
            if (removeTree(item)) {
                fs::path record = info / item.filename();
                record += ".trashinfo";
                fs::remove(record, error);
            } else {
                removedAll = false;
            }
        }
    }
    // Records whose item is gone.
    if (fs::is_directory(fs::symlink_status(info, error))) {
        for (const fs::path& record : entries(info).value_or(std::vector<fs::path>())) {
            fs::path item = files / record.filename();
            item.replace_extension();
            if (record.extension() == ".trashinfo" && !fs::exists(fs::symlink_status(item, error)))
                removedAll = removeTree(record) && removedAll;
        }
    }
    // The cache of folder sizes describes items that are gone.
    fs::remove(QFile::encodeName(trash.filePath(QStringLiteral("directorysizes"))).toStdString(), error);
    if (!removedAll)
        qCWarning(lcFiles).noquote() << "trash: some items could not be removed from" << trashFolder;
    return removedAll;
}

} // namespace platform::FreedesktopTrash
