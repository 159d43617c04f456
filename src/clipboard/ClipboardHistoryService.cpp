#include "clipboard/ClipboardHistoryService.h"

#include "clipboard/ClipboardHistoryEditing.h"
#include "clipboard/ClipboardHistorySearch.h"
#include "clipboard/ClipboardIgnoredApps.h"
#include "core/features/AppFeature.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/core/PrivateFileStore.h"
#include "platform/core/RegularFile.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

Q_LOGGING_CATEGORY(lcClipboard, "quorvelle.clipboard")

namespace {

using platform::PasteboardItem;

QString sha256Hex(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QByteArray uriListOf(const QStringList& paths) {
    QByteArray list;
    for (const QString& path : paths)
        list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    return list;
}

struct WriteResult {
    bool succeeded = false;
    qint64 changeCount = 0;
};

} // namespace

ClipboardHistoryService::ClipboardHistoryService(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_images(m_services.container),
      m_persistQueue(std::make_unique<platform::SerialQueue>(QStringLiteral("com.quorvelle.utils.clipboard-persist"))) {
    load();
}

ClipboardHistoryService::~ClipboardHistoryService() {
    *m_alive = false;
    if (m_timer)
        m_services.clock.cancel(*m_timer);
    // The queue's destructor waits for a write under way; its finishing step finds us gone.
    m_persistQueue.reset();
}

namespace {
ClipboardHistoryService* g_shared = nullptr;
} // namespace

ClipboardHistoryService* ClipboardHistoryService::sharedIfMade() { return g_shared; }

ClipboardHistoryService& ClipboardHistoryService::shared() {
    static ClipboardHistoryService* service = [] {
        platform::Platform& p = platform::Platform::shared();
        platform::UserDefaults& defaults = p.userDefaults();
        return new ClipboardHistoryService(
            Services{defaults, p.clock(), p.pasteboardAccess(), platform::PrivateFileStore::containerURL(),
                     [&defaults] { return isAvailable(AppFeature::clipboardHistory, defaults); },
                     &ClipboardIgnoredApps::shared()});
    }();
    g_shared = service;
    return *service;
}

bool ClipboardHistoryService::included(const char* key) const {
    return m_services.defaults.boolValue(QString::fromLatin1(key));
}

// ---------------------------------------------------------------------------------------------
// Capture

void ClipboardHistoryService::syncWithPreferences() {
    const bool available = !m_services.isAvailable || m_services.isAvailable();
    if (available && m_services.defaults.boolValue(DefaultsKey::clipboardHistoryEnabled)) {
        if (!m_timer)
            start();
        else if (!m_isRunning) {
            m_isRunning = true;
            Q_EMIT isRunningChanged(true);
        }
    } else {
        stop();
    }
}

void ClipboardHistoryService::start() {
    QPointer<ClipboardHistoryService> self(this);
    m_timer = m_services.clock.schedule(
        pollInterval,
        [self] {
            if (self)
                self->captureIfChanged();
        },
        platform::TimerOptions{true, pollTolerance});
    const bool changed = !m_isRunning;
    m_isRunning = true;
    if (changed)
        Q_EMIT isRunningChanged(true);
    if (m_services.ignoredApps)
        m_services.ignoredApps->setHistoryRunning(true);
    m_captureState.restart();
    captureIfChanged();
}

void ClipboardHistoryService::stop() {
    if (m_timer)
        m_services.clock.cancel(*m_timer);
    m_timer.reset();
    const bool changed = m_isRunning;
    m_isRunning = false;
    if (m_services.ignoredApps)
        m_services.ignoredApps->setHistoryRunning(false);
    m_captureState.invalidate();
    setLatest(std::nullopt);
    if (changed)
        Q_EMIT isRunningChanged(false);
}

void ClipboardHistoryService::ignoreNextChange(qint64 count) { m_lastChangeCount = std::max(m_lastChangeCount, count); }

void ClipboardHistoryService::pasteboardWasCleared() { setLatest(std::nullopt); }

void ClipboardHistoryService::captureIfChanged() {
    if (!m_isRunning)
        return;
    const std::optional<int> generation = m_captureState.begin();
    if (!generation)
        return;
    const bool baseline = m_captureState.needsBaseline;
    const qint64 since = m_lastChangeCount;
    const bool includeImagesFiles = m_services.defaults.boolValue(DefaultsKey::clipboardHistoryIncludeImagesFiles);
    platform::Pasteboard* board = &m_services.pasteboard.pasteboard();
    QPointer<ClipboardHistoryService> self(this);
    m_services.pasteboard.async<ReadResult>(
        pasteboardTimeout,
        [board, baseline, since, includeImagesFiles](const platform::GeneralPasteboardAccess::IsExpired& isExpired)
            -> std::optional<ReadResult> {
            const qint64 count = board->changeCount();
            if (isExpired())
                return std::nullopt;
            ReadResult result{count, std::nullopt, std::nullopt};
            // The application's copied screenshots are recognised once capture tells their folder.
            if (count != since || baseline) {
                result.content = ClipboardPasteboardReader::read(*board, includeImagesFiles);
                result.ownerPid = board->ownerPid();
            }
            return result;
        },
        [self, g = *generation, baseline, since](std::optional<ReadResult> result) {
            if (self)
                self->handleRead(g, baseline, since, std::move(result));
        },
        [self](const std::optional<ReadResult>&) {
            if (self)
                self->m_captureState.finish();
        });
}

void ClipboardHistoryService::handleRead(int generation, bool baseline, qint64 since, std::optional<ReadResult> result) {
    if (!result) {
        m_captureState.expire(generation);
        return;
    }
    if (!m_isRunning || !m_captureState.accepts(generation))
        return;
    if (baseline) {
        m_lastChangeCount = std::max(m_lastChangeCount, result->changeCount);
        m_captureState.didBaseline();
        setLatest(result->content ? matchingEntry(result->content) : std::nullopt);
        return;
    }
    // Asked on every completed read: it also starts the next window of candidates.
    bool excluded = false;
    if (m_services.ignoredApps) {
        m_services.ignoredApps->noteOwner(result->ownerPid);
        excluded = m_services.ignoredApps->excludedSourceSinceLastCheck();
    }
    const std::optional<qint64> accepted =
        ClipboardHistoryChangeCount::accepted(result->changeCount, since, m_lastChangeCount);
    if (!accepted)
        return;
    m_lastChangeCount = *accepted;
    setLatest(std::nullopt);
    if (excluded || !result->content)
        return;
    const ClipboardCapturedContent& content = *result->content;
    switch (content.kind) {
    case ClipboardCapturedContent::Kind::files:
        promoteFiles(content.paths);
        break;
    case ClipboardCapturedContent::Kind::image:
        promoteImage(content.png, content.width, content.height);
        break;
    case ClipboardCapturedContent::Kind::text:
        promote(content.text);
        break;
    }
}

std::optional<ClipboardHistoryEntry>
ClipboardHistoryService::matchingEntry(const std::optional<ClipboardCapturedContent>& content) const {
    if (!content)
        return std::nullopt;
    const QString hash =
        content->kind == ClipboardCapturedContent::Kind::image ? sha256Hex(content->png) : QString();
    for (const ClipboardHistoryEntry& entry : m_entries) {
        switch (content->kind) {
        case ClipboardCapturedContent::Kind::files:
            if (entry.kind == ClipboardHistoryEntryKind::files && entry.filePaths == content->paths)
                return entry;
            break;
        case ClipboardCapturedContent::Kind::image:
            if (entry.kind == ClipboardHistoryEntryKind::image && entry.imageHash == hash)
                return entry;
            break;
        case ClipboardCapturedContent::Kind::text:
            if (entry.kind == ClipboardHistoryEntryKind::text && entry.text == content->text)
                return entry;
            break;
        }
    }
    return std::nullopt;
}

std::optional<ClipboardHistoryEntry>
ClipboardHistoryService::takeMatching(const std::function<bool(const ClipboardHistoryEntry&)>& matches) {
    std::optional<ClipboardHistoryEntry> first;
    for (const ClipboardHistoryEntry& entry : m_entries) {
        if (matches(entry)) {
            first = entry;
            break;
        }
    }
    m_entries.removeIf(matches);
    return first;
}

void ClipboardHistoryService::promote(const QString& text) {
    const QString t = ClipboardHistoryEditing::trimmedBlank(text);
    if (t.isEmpty() || ClipboardHistoryEditing::characterCount(t) > ClipboardHistoryEditing::maxCharacters)
        return;
    if (m_services.defaults.boolValue(DefaultsKey::clipboardHistorySkipSensitive) &&
        ClipboardHistorySensitiveText::looksSensitive(t))
        return;
    const std::optional<ClipboardHistoryEntry> existing = takeMatching([&t](const ClipboardHistoryEntry& entry) {
        return entry.kind == ClipboardHistoryEntryKind::text && entry.text == t;
    });
    ClipboardHistoryEntry entry;
    if (existing) {
        entry.id = existing->id;
        entry.pinnedAt = existing->pinnedAt;
    }
    entry.text = t;
    entry.copiedAt = m_services.clock.absoluteTime();
    insertPromoted(entry);
}

void ClipboardHistoryService::promoteFiles(const QStringList& paths) {
    const std::optional<ClipboardHistoryEntry> existing = takeMatching([&paths](const ClipboardHistoryEntry& entry) {
        return entry.kind == ClipboardHistoryEntryKind::files && entry.filePaths == paths;
    });
    ClipboardHistoryEntry entry;
    if (existing) {
        entry.id = existing->id;
        entry.pinnedAt = existing->pinnedAt;
    }
    entry.kind = ClipboardHistoryEntryKind::files;
    entry.filePaths = paths;
    entry.copiedAt = m_services.clock.absoluteTime();
    insertPromoted(entry);
}

void ClipboardHistoryService::promoteImage(const QByteArray& png, int width, int height) {
    const QString hash = sha256Hex(png);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].kind != ClipboardHistoryEntryKind::image || m_entries[i].imageHash != hash)
            continue;
        // The same picture again: its stored file is reused.
        ClipboardHistoryEntry entry = m_entries[i];
        const QUuid id = entry.id;
        m_entries.removeIf([&id](const ClipboardHistoryEntry& e) { return e.id == id; });
        entry.copiedAt = m_services.clock.absoluteTime();
        entry.text.clear();
        entry.filePaths.clear();
        insertPromoted(entry);
        return;
    }
    const std::optional<QString> name = m_images.store(png);
    if (!name)
        return;
    ClipboardHistoryEntry entry;
    entry.kind = ClipboardHistoryEntryKind::image;
    entry.copiedAt = m_services.clock.absoluteTime();
    entry.imageFile = name;
    entry.imageHash = hash;
    entry.imageWidth = width;
    entry.imageHeight = height;
    insertPromoted(entry);
}

void ClipboardHistoryService::insertPromoted(const ClipboardHistoryEntry& entry) {
    ClipboardHistoryEntries list = m_entries;
    list.insert(entry.isPinned() ? 0 : firstRecentIndex(), entry);
    setEntries(std::move(list));
    setLatest(entry);
    Q_EMIT capturedEntry(entry);
    normalizeEntryOrder();
    trimToLimit();
    save();
}

void ClipboardHistoryService::setEntries(ClipboardHistoryEntries entries) {
    m_entries = std::move(entries);
    ++m_entriesStamp;
    if (m_latest) {
        std::optional<ClipboardHistoryEntry> same;
        for (const ClipboardHistoryEntry& entry : m_entries) {
            if (entry.id == m_latest->id && entry.text == m_latest->text) {
                same = entry;
                break;
            }
        }
        setLatest(same);
    }
    Q_EMIT entriesChanged();
}

void ClipboardHistoryService::setLatest(std::optional<ClipboardHistoryEntry> entry) {
    if (m_latest == entry)
        return;
    m_latest = std::move(entry);
    Q_EMIT latestPasteboardEntryChanged();
}

// ---------------------------------------------------------------------------------------------
// List operations

ClipboardHistoryEntries ClipboardHistoryService::pinnedEntries() const {
    ClipboardHistoryEntries pinned;
    for (const ClipboardHistoryEntry& entry : m_entries) {
        if (entry.isPinned())
            pinned << entry;
    }
    return pinned;
}

ClipboardHistoryEntries ClipboardHistoryService::recentEntries() const {
    ClipboardHistoryEntries recent;
    for (const ClipboardHistoryEntry& entry : m_entries) {
        if (!entry.isPinned())
            recent << entry;
    }
    return recent;
}

qsizetype ClipboardHistoryService::firstRecentIndex() const {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].isPinned())
            return i;
    }
    return m_entries.size();
}

void ClipboardHistoryService::normalizeEntryOrder() { setEntries(pinnedEntries() + recentEntries()); }

qint64 ClipboardHistoryService::recentLimit() const {
    return Defaults::sanitizedClipboardHistoryLimit(m_services.defaults.integerValue(DefaultsKey::clipboardHistoryLimit));
}

void ClipboardHistoryService::trimToLimit() {
    ClipboardHistoryEntries retained = ClipboardHistoryEditing::retainedEntries(m_entries, recentLimit());
    if (retained == m_entries)
        return;
    setEntries(std::move(retained));
    save();
}

void ClipboardHistoryService::togglePin(const ClipboardHistoryEntry& entry) {
    const qsizetype index = [&] {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].id == entry.id)
                return i;
        }
        return qsizetype(-1);
    }();
    if (index < 0)
        return;
    const ClipboardHistoryEntries kept = m_entries;
    const std::optional<ClipboardHistoryEntry> keptLatest = m_latest;
    ClipboardHistoryEntries list = m_entries;
    ClipboardHistoryEntry toggled = list.takeAt(index);
    setEntries(list);
    const bool wasPinned = toggled.isPinned();
    if (wasPinned) {
        toggled.pinnedAt.reset();
        list.insert(firstRecentIndex(), toggled);
    } else {
        toggled.pinnedAt = m_services.clock.absoluteTime();
        list.insert(0, toggled);
    }
    setEntries(std::move(list));
    normalizeEntryOrder();
    trimToLimit();
    const bool stillThere = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                        [&](const ClipboardHistoryEntry& e) { return e.id == entry.id; });
    const bool stands = stillThere && ClipboardHistoryEditing::preservesPinnedEntries(kept, m_entries) &&
                        (wasPinned || ClipboardHistoryEditing::pinnedEntriesFit(m_entries));
    if (!stands)
        setEntries(kept);
    if (keptLatest && keptLatest->id == entry.id) {
        std::optional<ClipboardHistoryEntry> now;
        for (const ClipboardHistoryEntry& e : m_entries) {
            if (e.id == entry.id && e.text == keptLatest->text) {
                now = e;
                break;
            }
        }
        setLatest(now);
    }
    if (stands)
        save();
}

bool ClipboardHistoryService::updateText(const ClipboardHistoryEntry& entry, const QString& text) {
    if (entry.kind != ClipboardHistoryEntryKind::text || !ClipboardHistoryEditing::storableText(text))
        return false;
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == entry.id) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return false;
    if (m_entries[index].text == text)
        return true;
    const ClipboardHistoryEntries kept = m_entries;
    ClipboardHistoryEntries list = m_entries;
    list[index].text = text;
    const bool pinned = list[index].isPinned();
    setEntries(std::move(list));
    trimToLimit();
    const bool stillThere = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                        [&](const ClipboardHistoryEntry& e) { return e.id == entry.id; });
    if (stillThere && ClipboardHistoryEditing::preservesPinnedEntries(kept, m_entries) &&
        (!pinned || ClipboardHistoryEditing::pinnedEntriesFit(m_entries))) {
        save();
        return true;
    }
    setEntries(kept);
    return false;
}

void ClipboardHistoryService::remove(const ClipboardHistoryEntry& entry) {
    ClipboardHistoryEntries list = m_entries;
    list.removeIf([&](const ClipboardHistoryEntry& e) { return e.id == entry.id; });
    setEntries(std::move(list));
    save();
}

void ClipboardHistoryService::clearRecent() {
    setEntries(pinnedEntries());
    save();
}

std::optional<qsizetype> ClipboardHistoryService::moveDestination(const ClipboardHistoryEntry& entry,
                                                                  MoveDirection direction) const {
    QList<qsizetype> group;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].isPinned() == entry.isPinned())
            group << i;
    }
    qsizetype position = -1;
    for (qsizetype p = 0; p < group.size(); ++p) {
        if (m_entries[group[p]].id == entry.id) {
            position = p;
            break;
        }
    }
    if (position < 0)
        return std::nullopt;
    if (direction == MoveDirection::up)
        return position == 0 ? std::nullopt : std::optional<qsizetype>(group[position - 1]);
    return position + 1 >= group.size() ? std::nullopt : std::optional<qsizetype>(group[position + 1]);
}

void ClipboardHistoryService::move(const ClipboardHistoryEntry& entry, MoveDirection direction) {
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == entry.id) {
            index = i;
            break;
        }
    }
    const std::optional<qsizetype> destination = moveDestination(entry, direction);
    if (index < 0 || !destination)
        return;
    ClipboardHistoryEntries list = m_entries;
    list.swapItemsAt(index, *destination);
    setEntries(std::move(list));
    save();
}

// ---------------------------------------------------------------------------------------------
// Writing back

std::optional<QList<PasteboardItem>> ClipboardHistoryService::plannedWrite(const ClipboardHistoryEntry& entry) const {
    using platform::Pasteboard;
    switch (entry.kind) {
    case ClipboardHistoryEntryKind::text: {
        const QByteArray bytes = entry.text.toUtf8();
        return QList<PasteboardItem>{{Pasteboard::utf8Text, bytes}, {Pasteboard::plainTextUtf8, bytes},
                                     {Pasteboard::plainText, bytes}};
    }
    case ClipboardHistoryEntryKind::image: {
        if (!entry.imageFile)
            return std::nullopt;
        const std::optional<QByteArray> png = m_images.imageData(*entry.imageFile);
        if (!png)
            return std::nullopt;
        return QList<PasteboardItem>{{Pasteboard::png, *png}};
    }
    case ClipboardHistoryEntryKind::files: {
        QStringList existing;
        for (const QString& path : entry.filePaths) {
            if (QFileInfo::exists(path))
                existing << path;
        }
        if (existing.isEmpty())
            return std::nullopt;
        const QByteArray list = uriListOf(existing);
        return QList<PasteboardItem>{{Pasteboard::uriList, list}, {Pasteboard::gnomeCopiedFiles, "copy\n" + list.trimmed().replace("\r\n", "\n")}};
    }
    }
    return std::nullopt;
}

void ClipboardHistoryService::copy(const ClipboardHistoryEntry& entry, std::function<void(bool)> completion) {
    if (m_copyInFlight) {
        completion(false);
        return;
    }
    std::optional<QList<PasteboardItem>> items = plannedWrite(entry);
    if (!items) {
        completion(false);
        return;
    }
    m_copyInFlight = true;
    platform::Pasteboard* board = &m_services.pasteboard.pasteboard();
    QPointer<ClipboardHistoryService> self(this);
    m_services.pasteboard.async<WriteResult>(
        pasteboardTimeout,
        [board, items = std::move(*items)](const platform::GeneralPasteboardAccess::IsExpired& isExpired)
            -> std::optional<WriteResult> {
            if (isExpired())
                return std::nullopt;
            const std::optional<qint64> count = board->write(items);
            return WriteResult{count.has_value() && !isExpired(), count.value_or(board->changeCount())};
        },
        [self, entry, completion = std::move(completion)](std::optional<WriteResult> result) {
            const bool success = result && result->succeeded;
            if (self && success) {
                self->touch(entry.id);
                self->setLatest(entry);
            }
            completion(success);
        },
        [self](const std::optional<WriteResult>& result) {
            if (!self)
                return;
            self->m_copyInFlight = false;
            // Even a late write is ours: capture must never record it.
            if (result)
                self->m_lastChangeCount = std::max(self->m_lastChangeCount, result->changeCount);
        });
}

void ClipboardHistoryService::touch(const QUuid& id) {
    ClipboardHistoryEntries list = m_entries;
    for (ClipboardHistoryEntry& entry : list) {
        if (entry.id == id) {
            entry.copiedAt = m_services.clock.absoluteTime();
            setEntries(std::move(list));
            save();
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Search

ClipboardHistoryEntries ClipboardHistoryService::filteredEntries(const QString& query) {
    return filteredEntries(query, FeatureStrings::clipboard(L10n::shared().language()).imageEntryLabel);
}

ClipboardHistoryEntries ClipboardHistoryService::filteredEntries(const QString& query, const QString& imageLabel) {
    if (m_filterCache && m_filterCache->query == query && m_filterCache->stamp == m_entriesStamp &&
        m_filterCache->imageLabel == imageLabel)
        return m_filterCache->result;
    QList<ClipboardHistorySearchCandidate> candidates;
    candidates.reserve(m_entries.size());
    QSet<QUuid> present;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const ClipboardHistoryEntry& entry = m_entries[i];
        candidates << ClipboardHistorySearchCandidate{i, entry.searchableText(imageLabel), entry.isPinned()};
        present.insert(entry.id);
    }
    // Forms of entries that left the list are forgotten.
    m_normalForms.removeIf([&present](const auto& it) { return !present.contains(it.key()); });
    const auto normalize = [this](const ClipboardHistorySearchCandidate& candidate) {
        NormalForm& form = m_normalForms[m_entries[candidate.index].id];
        if (form.text != candidate.text || (form.normal.isEmpty() && !candidate.text.isEmpty())) {
            form.text = candidate.text;
            form.normal = ClipboardHistorySearch::normalForm(candidate.text);
        }
        return form.normal;
    };
    ClipboardHistoryEntries result;
    for (const qsizetype index : ClipboardHistorySearch::rankedIndexes(candidates, query, normalize))
        result << m_entries[index];
    m_filterCache = FilterCache{query, m_entriesStamp, imageLabel, result};
    return result;
}

// ---------------------------------------------------------------------------------------------
// Persistence

std::optional<QString> ClipboardHistoryService::historyFile() const {
    if (!m_services.container)
        return std::nullopt;
    return QDir(*m_services.container).filePath(QString::fromLatin1(historyFileName));
}

void ClipboardHistoryService::save() {
    ++m_persistenceGeneration;
    if (m_persistScheduled)
        return;
    m_persistScheduled = true;
    QPointer<ClipboardHistoryService> self(this);
    platform::MainQueue::post([self] {
        if (!self || !self->m_persistScheduled)
            return;
        self->m_persistScheduled = false;
        self->persist();
    });
}

void ClipboardHistoryService::persist() {
    const std::optional<QString> file = historyFile();
    // The history is a secret at rest: without a private folder it stays in memory only, never in
    // the settings (which travel in backups).
    if (!file)
        return;
    const ClipboardHistoryEntries snapshot = m_entries;
    const int generation = m_persistenceGeneration;
    const bool migrate = m_migrateLegacyBlob;
    const std::optional<QString> container = m_services.container;
    const std::weak_ptr<bool> alive = m_alive;
    QPointer<ClipboardHistoryService> self(this);
    m_persistQueue->post([self, alive, snapshot, generation, migrate, container, file = *file] {
        const std::optional<ClipboardHistoryEditing::EncodedHistory> encoded =
            ClipboardHistoryEditing::encodedHistory(snapshot);
        if (!encoded)
            return;
        platform::PrivateFileStore::createDirectory(*container, container);
        const auto written = platform::PrivateFileStore::write(encoded->data, file, container);
        if (!written) {
            qCWarning(lcClipboard).noquote() << "could not write the clipboard history:"
                                             << platform::PrivateFileStore::describe(written.error());
            return;
        }
        platform::MainQueue::post([self, alive, snapshot, generation, migrate, entries = encoded->entries] {
            if (alive.expired() || !self)
                return;
            self->finishWrite(generation, snapshot, entries);
            if (migrate && self->m_migrateLegacyBlob) {
                self->m_services.defaults.removeValue(DefaultsKey::clipboardHistoryEntries);
                self->m_migrateLegacyBlob = false;
            }
        });
    });
}

void ClipboardHistoryService::finishWrite(int generation, const ClipboardHistoryEntries& snapshot,
                                          const ClipboardHistoryEntries& written) {
    if (generation == m_persistenceGeneration && written != snapshot)
        setEntries(written);
    cleanupImages();
}

void ClipboardHistoryService::cleanupImages() {
    if (m_keepImagesThisRun)
        return;
    QSet<QString> names;
    for (const ClipboardHistoryEntry& entry : m_entries) {
        if (entry.imageFile)
            names.insert(*entry.imageFile);
    }
    m_images.cleanup(names);
}

void ClipboardHistoryService::flushBeforeTermination() {
    if (m_persistScheduled) {
        m_persistScheduled = false;
        persist();
    }
    m_persistQueue->waitUntilIdle(-1);
}

void ClipboardHistoryService::load() {
    platform::UserDefaults& defaults = m_services.defaults;
    const double now = m_services.clock.absoluteTime();
    const std::optional<QString> file = historyFile();
    std::optional<QByteArray> data;
    bool fromFile = false;
    if (file && QFileInfo(*file).isSymLink()) {
        qCWarning(lcClipboard).noquote() << "the clipboard history file is a symbolic link; it is left alone";
    } else if (file) {
        auto contents = platform::RegularFile::read(*file, ClipboardHistoryEditing::maxEncodedHistoryBytes);
        if (contents) {
            data = contents.value().bytes;
            fromFile = true;
        } else if (contents.error() != platform::RegularFile::Error::Missing) {
            // Too large or unreadable: kept aside for the user, never replaced by an empty list.
            const QString aside = *file + QStringLiteral(".corrupt-") +
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            if (QFile::rename(*file, aside))
                qCWarning(lcClipboard).noquote() << "could not read the clipboard history; moved it to" << aside;
            m_keepImagesThisRun = true;
        }
    }
    if (!data) {
        // The settings' copy of older versions: read once, moved into the file, then removed.
        data = defaults.dataValue(DefaultsKey::clipboardHistoryEntries);
        if (!data)
            return;
        m_migrateLegacyBlob = file.has_value();
    }
    if (!ClipboardHistoryEditing::canLoadEncodedHistory(data->size())) {
        if (m_migrateLegacyBlob)
            save();
        return;
    }
    const ClipboardHistoryJSON::Decoded decoded = ClipboardHistoryJSON::decodeArray(*data, now);
    if (fromFile && (decoded.unreadable || decoded.rejected > 0)) {
        // Keep every entry that reads, and the original file beside it with the images of the
        // entries that did not.
        const QString aside = *file + QStringLiteral(".corrupt-") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (QFile::rename(*file, aside))
            qCWarning(lcClipboard).noquote() << "the clipboard history had" << decoded.rejected
                                             << "entries that could not be read; moved the file to" << aside;
        m_keepImagesThisRun = true;
    }
    if (fromFile && defaults.isStored(DefaultsKey::clipboardHistoryEntries))
        defaults.removeValue(DefaultsKey::clipboardHistoryEntries);
    setEntries(decoded.entries);
    normalizeEntryOrder();
    trimToLimit();
    cleanupImages();
    if (m_migrateLegacyBlob || m_keepImagesThisRun)
        save();
}
