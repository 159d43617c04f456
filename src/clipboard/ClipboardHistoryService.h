#pragma once

#include "clipboard/ClipboardCaptureRules.h"
#include "clipboard/ClipboardHistoryEntry.h"
#include "clipboard/ClipboardImageStore.h"
#include "clipboard/ClipboardPasteboardReader.h"
#include "platform/core/Clock.h"
#include "platform/core/SerialQueue.h"
#include "platform/pasteboard/GeneralPasteboardAccess.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <functional>
#include <memory>
#include <optional>

// Clipboard history: polls the clipboard's change count, records what the user copies (refusing
// concealed and secret-looking contents and our own writes), keeps the list in its private file,
// edits it, and writes entries back. Main thread only; the clipboard is touched only on the
// pasteboard queue and the file only on the persist queue.
class ClipboardIgnoredApps;

class ClipboardHistoryService : public QObject {
    Q_OBJECT
public:
    struct Services {
        platform::UserDefaults& defaults;
        platform::Clock& clock;
        platform::GeneralPasteboardAccess& pasteboard;
        // The application's private folder; none keeps the history in the settings.
        std::optional<QString> container;
        // Whether the feature is installed and available (the feature catalogue's answer).
        std::function<bool()> isAvailable;
        // The applications whose copies are refused; none refuses nothing.
        ClipboardIgnoredApps* ignoredApps = nullptr;
    };

    static constexpr double pollInterval = 0.8;
    static constexpr double pollTolerance = 0.25;
    static constexpr double pasteboardTimeout = 5;
    static constexpr const char* historyFileName = "ClipboardHistory.json";

    explicit ClipboardHistoryService(Services services, QObject* parent = nullptr);
    ~ClipboardHistoryService() override;

    // The application's one instance, made on first use with the platform's services.
    static ClipboardHistoryService& shared();
    // The shared instance when something has made it; none otherwise.
    static ClipboardHistoryService* sharedIfMade();

    // --- capture
    const ClipboardHistoryEntries& entries() const { return m_entries; }
    const std::optional<ClipboardHistoryEntry>& latestPasteboardEntry() const { return m_latest; }
    bool isRunning() const { return m_isRunning; }
    int entriesStamp() const { return m_entriesStamp; }
    qint64 lastChangeCount() const { return m_lastChangeCount; }
    const ClipboardHistoryCaptureState& captureState() const { return m_captureState; }

    // Starts or stops capture from the settings and the feature's availability.
    void syncWithPreferences();
    // Our own changes up to `count` are never recorded (transient paste, auto-clear).
    void ignoreNextChange(qint64 count);
    void pasteboardWasCleared();
    // One poll now, as the timer does.
    void captureIfChanged();

    // --- list operations
    ClipboardHistoryEntries pinnedEntries() const;
    ClipboardHistoryEntries recentEntries() const;
    qsizetype firstRecentIndex() const;
    void normalizeEntryOrder();
    void trimToLimit();
    void togglePin(const ClipboardHistoryEntry& entry);
    bool updateText(const ClipboardHistoryEntry& entry, const QString& text);
    void remove(const ClipboardHistoryEntry& entry);
    void clearRecent();
    void clearAll() { clearRecent(); }
    enum class MoveDirection { up, down };
    std::optional<qsizetype> moveDestination(const ClipboardHistoryEntry& entry, MoveDirection direction) const;
    bool canMove(const ClipboardHistoryEntry& entry, MoveDirection direction) const {
        return moveDestination(entry, direction).has_value();
    }
    void move(const ClipboardHistoryEntry& entry, MoveDirection direction);

    // --- writing back
    // The representations one entry is written as; none when there is nothing to write (an image
    // whose file is gone, files none of which exist).
    std::optional<QList<platform::PasteboardItem>> plannedWrite(const ClipboardHistoryEntry& entry) const;
    // Puts the entry back on the clipboard; `completion(success)` on the main thread, once. The
    // entry keeps its place with a fresh copy time, and the change is not recorded again.
    void copy(const ClipboardHistoryEntry& entry, std::function<void(bool)> completion);
    bool copyInFlight() const { return m_copyInFlight; }

    // --- search
    // The entries that match `query`, best first; an empty query gives the list as it is kept.
    // `imageLabel` is the word that finds images (the interface language's by default).
    ClipboardHistoryEntries filteredEntries(const QString& query);
    ClipboardHistoryEntries filteredEntries(const QString& query, const QString& imageLabel);

    // --- persistence
    void save();
    // Writes what is scheduled now and waits for the persist queue (the application's last step).
    void flushBeforeTermination();
    int persistenceGeneration() const { return m_persistenceGeneration; }
    const ClipboardImageStore& imageStore() const { return m_images; }
    std::optional<QString> historyFile() const;

Q_SIGNALS:
    void entriesChanged();
    void latestPasteboardEntryChanged();
    // A capture inserted (or moved up) this entry; after the list and the latest entry changed.
    void capturedEntry(const ClipboardHistoryEntry& entry);
    void isRunningChanged(bool running);

private:
    struct ReadResult {
        qint64 changeCount = 0;
        std::optional<ClipboardCapturedContent> content;
        std::optional<qint64> ownerPid;
    };

    void start();
    void stop();
    void handleRead(int generation, bool baseline, qint64 since, std::optional<ReadResult> result);
    void setEntries(ClipboardHistoryEntries entries);
    void setLatest(std::optional<ClipboardHistoryEntry> entry);
    std::optional<ClipboardHistoryEntry> matchingEntry(const std::optional<ClipboardCapturedContent>& content) const;
    // Removes every entry that matches (the same content copied again) and answers the first.
    std::optional<ClipboardHistoryEntry> takeMatching(const std::function<bool(const ClipboardHistoryEntry&)>& matches);
    void promote(const QString& text);
    void promoteFiles(const QStringList& paths);
    void promoteImage(const QByteArray& png, int width, int height);
    void insertPromoted(const ClipboardHistoryEntry& entry);
    void touch(const QUuid& id);
    qint64 recentLimit() const;
    bool included(const char* key) const;

    void persist();
    void load();
    void cleanupImages();
    void finishWrite(int generation, const ClipboardHistoryEntries& snapshot, const ClipboardHistoryEntries& written);

    struct FilterCache {
        QString query;
        int stamp = 0;
        QString imageLabel;
        ClipboardHistoryEntries result;
    };
    // Normal forms by entry, valid while the searchable text is the same: a key press folds only
    // what changed since the last one.
    struct NormalForm {
        QString text;
        QString normal;
    };

    Services m_services;
    std::optional<FilterCache> m_filterCache;
    QHash<QUuid, NormalForm> m_normalForms;
    ClipboardImageStore m_images;
    ClipboardHistoryEntries m_entries;
    std::optional<ClipboardHistoryEntry> m_latest;
    bool m_isRunning = false;
    std::optional<platform::TimerId> m_timer;
    qint64 m_lastChangeCount = 0;
    ClipboardHistoryCaptureState m_captureState;
    bool m_copyInFlight = false;
    int m_entriesStamp = 0;

    bool m_persistScheduled = false;
    int m_persistenceGeneration = 0;
    bool m_migrateLegacyBlob = false;
    // A history file that could not be read whole was moved aside this run: its images stay.
    bool m_keepImagesThisRun = false;
    std::unique_ptr<platform::SerialQueue> m_persistQueue;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
