#pragma once

#include "platform/core/Paths.h"
#include "platform/core/RegularFile.h"
#include "platform/settings/UserDefaults.h"

class QFileSystemWatcher;

namespace platform {

// The defaults domain kept in an XML property-list file that several processes share (the
// application, a second launch, command-line modes). The whole persistent domain lives in memory.
//
// A save holds an advisory lock on "<file>.lock" beside the file, reads the file again, applies
// only the keys this process set or removed since its last save, and replaces the file
// atomically; a save that would change nothing writes nothing. While an event loop runs the store
// watches the file and takes in what others wrote as ordinary changes (its own unsaved changes
// win for their keys). A settings file that is a link stays a link: its target is written.
//
// A file that cannot be parsed, is larger than maximumFileSize or whose root is no dictionary is
// moved aside to "<name>.corrupt-<yyyyMMdd-HHmmss>" and the domain starts empty. Anything at the
// path that is not a regular file, or a file that cannot be read, is left alone and never
// replaced: the store then works in memory and saves fail.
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

private:
    struct FileRead {
        enum class Outcome { Domain, Missing, Refused, Corrupt };
        Outcome outcome = Outcome::Missing;
        QVariantMap domain;
        QString reason; // why it was refused or is corrupt
        RegularFile::Identity identity;
    };
    static FileRead readFile(const QString& target);

    void load();
    bool moveAside(const QString& target, const QString& reason);
    void watch();
    void scheduleCheck();
    void checkOutsideChange();

    QString m_path;
    // The file found at start could not be read or is no regular file: it is never replaced.
    bool m_leftAlone = false;
    // The file as last read or written by this store; anything else there came from outside.
    RegularFile::Identity m_seen;
    QFileSystemWatcher* m_watcher = nullptr;
    bool m_checkScheduled = false;
};

} // namespace platform
