#include "platform/settings/LinuxUserDefaults.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/PrivateFolder.h"
#include "platform/settings/PlistCodec.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFileSystemWatcher>
#include <optional>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// The file a save writes: `path` itself, or the end of the chain of links starting there (which
// may not exist yet). People keep configuration in a dotfiles folder and link it into place.
QString resolvedTarget(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray encoded = QFile::encodeName(current);
        struct stat st {};
        if (::lstat(encoded.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(encoded.constData(), buffer, sizeof buffer);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof buffer))
            return current;
        const QString link = QFile::decodeName(QByteArray(buffer, length));
        current = QDir::cleanPath(QDir::isAbsolutePath(link) ? link : QFileInfo(current).path() + QLatin1Char('/') + link);
    }
    return current; // a loop of links: reading it fails and it is left alone
}

// The nearest folder of `folder` and its parents that exists: a watch there sees the rest appear.
QString nearestExistingFolder(QString folder) {
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            return {};
        folder = parent;
    }
    return folder;
}

// The advisory lock that saves of every process take on one file beside the settings. Waits a
// little for another process's save; a process that holds it far longer has hung, and this save
// then fails with its changes kept for the next one.
class SaveLock {
public:
    explicit SaveLock(const QString& path) {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                      0600);
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        const QDeadlineTimer deadline(waitMs);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK || deadline.hasExpired()) {
                m_error = errno == EWOULDBLOCK ? ETIMEDOUT : errno;
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            const timespec pause{0, 5'000'000};
            ::nanosleep(&pause, nullptr);
        }
    }
    ~SaveLock() {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool held() const { return m_fd >= 0; }
    // Why it is not held, for the log.
    QString error(const QString& path) const {
        if (m_error == ETIMEDOUT)
            return QStringLiteral("another process held the lock %1 too long").arg(path);
        return QStringLiteral("cannot create the lock file %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(m_error)));
    }

private:
    static constexpr int waitMs = 3000;
    int m_fd = -1;
    int m_error = 0;
};

QString lockPath(const QString& path) { return path + QStringLiteral(".lock"); }
} // namespace

LinuxUserDefaults::LinuxUserDefaults(const QString& path, QObject* parent) : UserDefaults(parent), m_path(path) {
    load();
    followOutsideChanges();
}

void LinuxUserDefaults::followOutsideChanges() {
    // Without an event loop nothing would deliver the watch's news: a store made before the
    // application object is asked again once it exists.
    if (m_watcher || !QCoreApplication::instance() || m_path.isEmpty() || m_leftAlone)
        return;
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &LinuxUserDefaults::scheduleCheck);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &LinuxUserDefaults::scheduleCheck);
    watch();
}

LinuxUserDefaults::~LinuxUserDefaults() {
    if (!hasUnsavedChanges())
        return;
    // The owner calls synchronize() as its last step; reaching here with changes means it did not.
    if (!saveFailureFolder())
        qCWarning(lcPlatform) << "settings changes were still unsaved when the store ended; saving them now";
    synchronizeBeforeExit();
}

QString LinuxUserDefaults::backingFolder() const { return QFileInfo(m_path).absolutePath(); }

LinuxUserDefaults::FileRead LinuxUserDefaults::readFile(const QString& target) {
    using Outcome = FileRead::Outcome;
    FileRead read;
    const auto file = RegularFile::read(target, maximumFileSize);
    if (!file) {
        switch (file.error()) {
        case RegularFile::Error::Missing: read.outcome = Outcome::Missing; break;
        case RegularFile::Error::NotRegular:
        case RegularFile::Error::Unreadable: read.outcome = Outcome::Refused; break;
        case RegularFile::Error::TooLarge: read.outcome = Outcome::Corrupt; break;
        }
        read.reason = file.error() == RegularFile::Error::TooLarge
                          ? QStringLiteral("larger than %1 MiB").arg(maximumFileSize / (1024 * 1024))
                          : RegularFile::describe(file.error());
        return read;
    }
    read.identity = file.value().identity;
    const auto decoded = PlistCodec::decode(file.value().bytes);
    if (!decoded) {
        read.outcome = Outcome::Corrupt;
        read.reason = PlistCodec::describe(decoded.error());
    } else if (Plist::typeOf(decoded.value()) != Plist::Type::Dictionary) {
        read.outcome = Outcome::Corrupt;
        read.reason = QStringLiteral("its root is no dictionary");
    } else {
        read.outcome = Outcome::Domain;
        read.domain = decoded.value().toMap();
    }
    return read;
}

void LinuxUserDefaults::load() {
    if (m_path.isEmpty()) {
        qCWarning(lcPlatform) << "settings have no file: the bundle has no identifier";
        return;
    }
    const QString target = resolvedTarget(m_path);
    FileRead file = readFile(target);
    std::optional<SaveLock> lock;
    if (file.outcome == FileRead::Outcome::Corrupt) {
        // A running process may be repairing it this moment: look again under the save lock.
        lock.emplace(lockPath(m_path));
        if (lock->held())
            file = readFile(target);
    }
    switch (file.outcome) {
    case FileRead::Outcome::Domain:
        m_seen = file.identity;
        setLoadedDomain(file.domain);
        break;
    case FileRead::Outcome::Missing: break;
    case FileRead::Outcome::Refused:
        m_leftAlone = true;
        qCWarning(lcPlatform).noquote() << "cannot use the settings file" << target + ":" << file.reason
                                        << "- it is left alone and never replaced; settings are kept in memory only";
        break;
    case FileRead::Outcome::Corrupt:
        m_leftAlone = !moveAside(target, file.reason);
        break;
    }
    asideFileAppeared(target);
}

bool LinuxUserDefaults::moveAside(const QString& target, const QString& reason) {
    const QString base = target + QStringLiteral(".corrupt-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
    // QFile::rename never replaces an existing file; an earlier one of the same second stays.
    for (int counter = 1; QFileInfo::exists(aside) && counter < 1000; ++counter)
        aside = base + QLatin1Char('-') + QString::number(counter);
    if (QFile::rename(target, aside)) {
        m_knownAside.insert(QFileInfo(aside).fileName());
        qCWarning(lcPlatform).noquote() << "cannot parse the settings file" << target << "(" + reason + "),"
                                        << "moved it to" << aside;
        return true;
    }
    // Never save an empty domain over the file that could not be moved.
    qCWarning(lcPlatform).noquote() << "cannot parse the settings file" << target << "(" + reason + "),"
                                    << "nor move it aside; settings will not be saved";
    return false;
}

bool LinuxUserDefaults::asideFileAppeared(const QString& target) {
    const QFileInfo info(target);
    const QStringList names = QDir(info.absolutePath())
                                  .entryList({info.fileName() + QStringLiteral(".corrupt-*")}, QDir::Files | QDir::Hidden);
    const QSet<QString> now(names.begin(), names.end());
    const bool appeared = !(now - m_knownAside).isEmpty();
    m_knownAside = now;
    return appeared;
}

void LinuxUserDefaults::removeOrphanedTemporaryFiles(const QString& target) {
    // Only saves write these, and they all hold the lock: any here now belonged to a save that
    // was killed half-way.
    const QFileInfo info(target);
    QDir folder(info.absolutePath());
    const QString pattern = QLatin1Char('.') + info.fileName() + QStringLiteral(".tmp-*");
    for (const QString& name : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (folder.remove(name))
            qCInfo(lcPlatform).noquote() << "removed" << folder.filePath(name) << "left by a save that did not finish";
    }
}

Result<QVariantMap, UserDefaults::SaveError> LinuxUserDefaults::save(const QVariantMap& domain,
                                                                     const QSet<QString>& changedKeys) {
    return writeMerged(domain, changedKeys, false);
}

Result<QVariantMap, UserDefaults::SaveError> LinuxUserDefaults::writeMerged(const QVariantMap& ours,
                                                                            const QSet<QString>& changedKeys,
                                                                            bool repairing) {
    using R = Result<QVariantMap, SaveError>;
    const QString folder = QFileInfo(m_path).absolutePath();
    if (m_path.isEmpty())
        return R::failure({QString(), QStringLiteral("the bundle has no identifier, so settings have no file")});
    if (m_leftAlone)
        return R::failure({folder, QStringLiteral("the settings file %1 found at start is left alone").arg(m_path)});
    // Missing folders are made 0700, as the base-directory rules ask.
    if (const Status<QString> made = PrivateFolder::makePath(folder); !made)
        return R::failure({folder, made.error()});
    const SaveLock lock(lockPath(m_path));
    if (!lock.held())
        return R::failure({folder, lock.error(lockPath(m_path))});

    // Another process may have saved since this one last read: start from what is there now.
    const QString target = resolvedTarget(m_path);
    const QString targetFolder = QFileInfo(target).absolutePath();
    removeOrphanedTemporaryFiles(target);
    const FileRead current = readFile(target);
    // A process that found the file broken moved it aside and started empty, and the watch has not
    // caught up yet: this save repairs instead of taking the remains for the whole file.
    if (!repairing && current.outcome != FileRead::Outcome::Corrupt && asideFileAppeared(target))
        repairing = true;
    QVariantMap merged;
    switch (current.outcome) {
    case FileRead::Outcome::Domain:
        if (repairing) {
            // Written after the broken file went aside, by a process that started empty: its
            // keys are newer, everything else is only here.
            merged = ours;
            for (auto it = current.domain.begin(); it != current.domain.end(); ++it)
                merged.insert(it.key(), it.value());
        } else {
            merged = current.domain;
        }
        break;
    case FileRead::Outcome::Missing:
        if (repairing)
            merged = ours;
        break;
    case FileRead::Outcome::Refused:
        return R::failure(
            {targetFolder, QStringLiteral("the settings file %1 is left alone: %2").arg(target, current.reason)});
    case FileRead::Outcome::Corrupt:
        if (!moveAside(target, current.reason))
            return R::failure({targetFolder, QStringLiteral("cannot move aside the broken file %1").arg(target)});
        merged = ours; // what this process knows is all that is left
        break;
    }
    const QVariantMap before = current.outcome == FileRead::Outcome::Domain ? current.domain : QVariantMap();
    // This process's own changes are the newest of all.
    for (const QString& key : changedKeys) {
        const auto value = ours.constFind(key);
        if (value != ours.constEnd())
            merged.insert(key, *value);
        else
            merged.remove(key);
    }
    if (current.outcome != FileRead::Outcome::Corrupt && Plist::equal(merged, before)) {
        m_seen = current.identity;
        return merged;
    }

    const auto xml = PlistCodec::encodeXml(merged);
    if (!xml)
        return R::failure({targetFolder, QStringLiteral("the domain %1").arg(PlistCodec::describe(xml.error()))});
    const auto written = AtomicFile::write(target, xml.value(), 0600);
    if (!written)
        return R::failure({targetFolder, QStringLiteral("%1 %2").arg(AtomicFile::describe(written.error()), target)});
    m_seen = RegularFile::identityOf(target);
    if (repairing || current.outcome == FileRead::Outcome::Corrupt)
        qCWarning(lcPlatform).noquote() << "wrote the settings file" << target << "again with the"
                                        << ours.size() << "settings this process holds";
    return merged;
}

LinuxUserDefaults::Inspection LinuxUserDefaults::inspect(const QVariantMap& ours) {
    const QString target = resolvedTarget(m_path);
    if (RegularFile::identityOf(target) == m_seen)
        return {}; // this store's own save, or a change elsewhere in the folder
    const FileRead file = readFile(target);
    // Looked at after the file: a broken file moved aside is gone from the path and in its aside
    // place at one instant.
    const bool brokenMeanwhile = asideFileAppeared(target);
    switch (file.outcome) {
    case FileRead::Outcome::Domain:
        if (!brokenMeanwhile) {
            m_seen = file.identity;
            return {true, file.domain};
        }
        break;
    case FileRead::Outcome::Missing:
        if (!brokenMeanwhile) {
            m_seen = {};
            return {true, {}};
        }
        break;
    case FileRead::Outcome::Refused:
        return {}; // left alone; the next save says why
    case FileRead::Outcome::Corrupt:
        break;
    }
    // Broken, or rewritten by a process that found it broken and started empty: this process's
    // domain goes back into the file.
    const auto repaired = writeMerged(ours, {}, true);
    if (!repaired) {
        qCWarning(lcPlatform).noquote() << "cannot repair the settings file:" << repaired.error().reason;
        return {};
    }
    return {true, repaired.value()};
}

void LinuxUserDefaults::watch() {
    if (!m_watcher)
        return;
    // Saves replace the file by renaming, which ends a watch on the file itself: its folder is
    // watched too, and the folder of the link's target when the file is a link.
    const QString target = resolvedTarget(m_path);
    QStringList wanted;
    if (QFileInfo::exists(target))
        wanted << target;
    for (const QString& folder : {QFileInfo(m_path).absolutePath(), QFileInfo(target).absolutePath()}) {
        const QString existing = nearestExistingFolder(folder);
        if (!existing.isEmpty() && !wanted.contains(existing))
            wanted << existing;
    }
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    QStringList stale;
    for (const QString& path : watched) {
        if (!wanted.contains(path))
            stale << path;
    }
    QStringList added;
    for (const QString& path : std::as_const(wanted)) {
        if (!watched.contains(path))
            added << path;
    }
    if (!stale.isEmpty())
        m_watcher->removePaths(stale);
    if (!added.isEmpty())
        m_watcher->addPaths(added);
}

void LinuxUserDefaults::scheduleCheck() {
    // A rename reports on the folder and on the file: look once, a turn later.
    if (m_checkScheduled)
        return;
    m_checkScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_checkScheduled = false;
        checkOutsideChange();
    });
}

void LinuxUserDefaults::checkOutsideChange() {
    watch();
    const QVariantMap ours = persistentDomain();
    const quint64 reading = nextReading();
    m_queue.run(
        this, [this, ours] { return inspect(ours); },
        [this, reading](const Inspection& found) {
            watch(); // a repair may have made the file anew
            if (found.taken)
                takeOutsideDomain(found.domain, reading);
        });
}

} // namespace platform
