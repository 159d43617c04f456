#pragma once

#include "platform/core/Paths.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SerialQueue.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QSet>

class QFileSystemWatcher;

namespace platform {

// The defaults domain kept in an XML property-list file that several processes share (the
// application, a second launch, command-line modes). The whole persistent domain lives in memory.
//
// A save holds an advisory lock on "<file>.lock" beside the file, reads the file again, applies
// only the keys this process set or removed since its last save, and replaces the file
// atomically; a save that would change nothing writes nothing. Reading, merging and writing run on
// the store's own queue: the main thread never waits for the lock, except in synchronize(). While
// an event loop runs the store watches the file and takes in what others wrote as ordinary changes
// (its own unsaved changes win for their keys). A settings file that is a link stays a link: its
// target is written. Temporary files that a save killed half-way left behind are removed by the
// next save.
//
// A file that cannot be parsed, is larger than maximumFileSize or whose root is no dictionary is
// moved aside to "<name>.corrupt-<yyyyMMdd-HHmmss>" under the lock. A store that loads such a file
// starts empty; a store that already holds a domain repairs the file at once with everything it
// holds, also when another process moved the broken file aside first (a new aside file next to a
// missing or rewritten one is no deletion of every key). Anything at the path that is not a
// regular file, or a file that cannot be read, is left alone and never replaced: the store then
// works in memory and saves fail.
//
// synchronize() is what brings changes to the disk at the end of a run; a change still unsaved
// when the store is destroyed is saved then, with a log line.
class LinuxUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    explicit LinuxUserDefaults(const QString& path = Paths::preferencesFile(), QObject* parent = nullptr);
    ~LinuxUserDefaults() override;

    // Far above any real settings file; a larger one is moved aside without being read.
    static constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

    void followOutsideChanges() override;

protected:
    Result<QVariantMap, SaveError> save(const QVariantMap& domain, const QSet<QString>& changedKeys) override;
    SerialQueue* saveQueue() override { return &m_queue; }
    void afterSave() override { watch(); }
    QString backingFolder() const override;

private:
    struct FileRead {
        enum class Outcome { Domain, Missing, Refused, Corrupt };
        Outcome outcome = Outcome::Missing;
        QVariantMap domain;
        QString reason; // why it was refused or is corrupt
        RegularFile::Identity identity;
    };
    static FileRead readFile(const QString& target);
    // What a look at the file after a watch event found for the domain.
    struct Inspection {
        bool taken = false; // `domain` is what the file holds now
        QVariantMap domain;
    };

    void load();
    // The rest run on the queue once the store is made.
    Result<QVariantMap, SaveError> writeMerged(const QVariantMap& ours, const QSet<QString>& changedKeys, bool repairing);
    Inspection inspect(const QVariantMap& ours);
    bool moveAside(const QString& target, const QString& reason);
    // Whether an aside file appeared since the last look; remembers the ones there now.
    bool asideFileAppeared(const QString& target);
    static void removeOrphanedTemporaryFiles(const QString& target);

    void watch();
    void scheduleCheck();
    void checkOutsideChange();

    QString m_path;
    // The file found at start could not be read or is no regular file: it is never replaced.
    bool m_leftAlone = false;
    // Queue only: the file as last read or written by this store (anything else there came from
    // outside), and the aside files known so far.
    RegularFile::Identity m_seen;
    QSet<QString> m_knownAside;
    QFileSystemWatcher* m_watcher = nullptr;
    bool m_checkScheduled = false;
    // Last: its thread ends, with the work that uses the members above, before they go.
    SerialQueue m_queue{QStringLiteral("settings")};
};

} // namespace platform
