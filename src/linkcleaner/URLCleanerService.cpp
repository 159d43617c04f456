#include "linkcleaner/URLCleanerService.h"

#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"

#include <QtCore/QPointer>
#include <mutex>

using platform::Pasteboard;
using platform::PasteboardItem;

// One pasteboard job's cancellation, the only state the main thread and the queue share.
struct URLCleanerService::PollToken {
    mutable std::mutex lock;
    bool cancelled = false;

    bool isCancelled() const {
        std::lock_guard guard(lock);
        return cancelled;
    }
    void cancel() {
        std::lock_guard guard(lock);
        cancelled = true;
    }
};

namespace {

URLCleanerService* g_shared = nullptr;

} // namespace

std::optional<QString> URLCleanerService::pasteboardText(Pasteboard& board, const QStringList& types) {
    for (const QString& type : {Pasteboard::utf8Text, Pasteboard::plainTextUtf8, Pasteboard::plainText}) {
        if (!types.contains(type))
            continue;
        if (const std::optional<QByteArray> bytes = board.data(type))
            return QString::fromUtf8(*bytes);
    }
    if (types.contains(QStringLiteral("STRING"))) {
        if (const std::optional<QByteArray> bytes = board.data(QStringLiteral("STRING")))
            return QString::fromLatin1(*bytes);
    }
    return std::nullopt;
}

// The copied text: the first text form offered, else the first link of a link list.
std::optional<QString> URLCleanerService::copiedText(Pasteboard& board, const QStringList& types) {
    if (std::optional<QString> text = pasteboardText(board, types))
        return text;
    if (types.contains(Pasteboard::uriList)) {
        if (const std::optional<QByteArray> bytes = board.data(Pasteboard::uriList)) {
            for (const QByteArray& line : bytes->split('\n')) {
                const QByteArray uri = line.trimmed();
                if (!uri.isEmpty() && !uri.startsWith('#'))
                    return QString::fromUtf8(uri);
            }
        }
    }
    return std::nullopt;
}

URLCleanerService::URLCleanerService(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

URLCleanerService::~URLCleanerService() {
    if (m_timer)
        m_services.clock.cancel(*m_timer);
    cancelPoll();
}

URLCleanerService* URLCleanerService::sharedIfMade() { return g_shared; }

URLCleanerService& URLCleanerService::shared() {
    static URLCleanerService* service = [] {
        platform::Platform& p = platform::Platform::shared();
        platform::UserDefaults& defaults = p.userDefaults();
        return new URLCleanerService(
            Services{defaults, p.clock(), p.pasteboardAccess(),
                     [&defaults] { return isAvailable(AppFeature::urlCleaner, defaults); }});
    }();
    g_shared = service;
    return *service;
}

QList<PasteboardItem> URLCleanerService::linkItems(const QString& url) {
    const QByteArray utf8 = url.toUtf8();
    return {{Pasteboard::utf8Text, utf8}, {Pasteboard::plainTextUtf8, utf8}, {Pasteboard::plainText, utf8},
            {Pasteboard::uriList, utf8 + "\r\n"}};
}

URLCleaning::Rules URLCleanerService::rules(const platform::UserDefaults& defaults) {
    return URLCleaning::rules(defaults.stringValue(DefaultsKey::urlCleanerCustomParameters),
                              defaults.stringValue(DefaultsKey::urlCleanerSiteParameters),
                              defaults.stringValue(DefaultsKey::urlCleanerDisabledParameters));
}

std::shared_ptr<const URLCleaning::Rules> URLCleanerService::currentRules() {
    const platform::UserDefaults& d = m_services.defaults;
    const QStringList source{d.stringValue(DefaultsKey::urlCleanerCustomParameters).value_or(QString()),
                             d.stringValue(DefaultsKey::urlCleanerSiteParameters).value_or(QString()),
                             d.stringValue(DefaultsKey::urlCleanerDisabledParameters).value_or(QString())};
    if (!m_rules || source != m_rulesSource) {
        m_rulesSource = source;
        m_rules = std::make_shared<const URLCleaning::Rules>(rules(d));
    }
    return m_rules;
}

void URLCleanerService::setRunning(bool running) {
    if (m_isRunning == running)
        return;
    m_isRunning = running;
    Q_EMIT isRunningChanged(running);
}

void URLCleanerService::syncWithPreferences() {
    const bool available = !m_services.isAvailable || m_services.isAvailable();
    if (available && m_services.defaults.boolValue(DefaultsKey::urlCleanerEnabled)) {
        if (m_timer)
            setRunning(true);
        else
            start();
        return;
    }
    stop();
}

void URLCleanerService::start() {
    QPointer<URLCleanerService> self(this);
    m_timer = m_services.clock.schedule(
        pollInterval,
        [self] {
            if (self)
                self->cleanClipboardIfNeeded();
        },
        platform::TimerOptions{true, pollTolerance});
    setRunning(true);
    if (!m_pollInFlight)
        baselinePasteboard();
}

void URLCleanerService::stop() {
    if (m_timer)
        m_services.clock.cancel(*m_timer);
    m_timer.reset();
    cancelPoll();
    setRunning(false);
}

void URLCleanerService::cancelPoll() {
    if (m_pollToken)
        m_pollToken->cancel();
    m_pollToken.reset();
    m_pollInFlight = false;
}

void URLCleanerService::baselinePasteboard() {
    auto token = std::make_shared<PollToken>();
    m_pollToken = token;
    m_pollInFlight = true;
    Pasteboard* board = &m_services.pasteboard.pasteboard();
    QPointer<URLCleanerService> self(this);
    m_services.pasteboard.async<std::optional<qint64>>(
        [board, token]() -> std::optional<qint64> {
            if (token->isCancelled())
                return std::nullopt;
            return board->changeCount();
        },
        [self, token](std::optional<qint64> count) {
            if (!self || self->m_pollToken != token)
                return;
            self->m_pollToken.reset();
            self->m_pollInFlight = false;
            // What is on the clipboard when cleaning starts is left alone.
            if (self->m_isRunning && count)
                self->m_lastChangeCount = *count;
        });
}

void URLCleanerService::cleanClipboardIfNeeded() {
    if (m_pollInFlight)
        return;
    // Most ticks end here: the change count is a number the pasteboard layer keeps in memory, safe
    // to read on any thread and never waiting on another application, so an idle clipboard costs
    // no job on the queue.
    if (m_services.pasteboard.pasteboard().changeCount() == m_lastChangeCount)
        return;
    auto token = std::make_shared<PollToken>();
    m_pollToken = token;
    m_pollInFlight = true;
    const qint64 since = m_lastChangeCount;
    std::shared_ptr<const URLCleaning::Rules> rules = currentRules();
    Pasteboard* board = &m_services.pasteboard.pasteboard();
    QPointer<URLCleanerService> self(this);
    m_services.pasteboard.async<std::optional<PollResult>>(
        [board, since, token, rules]() -> std::optional<PollResult> {
            if (token->isCancelled())
                return std::nullopt;
            return pollPasteboard(*board, since, *token, *rules);
        },
        [self, token](std::optional<PollResult> result) {
            if (!self || self->m_pollToken != token)
                return;
            self->m_pollToken.reset();
            self->m_pollInFlight = false;
            if (!self->m_isRunning || !result)
                return;
            self->m_lastChangeCount = result->changeCount;
            if (result->cleaned) {
                self->m_lastCleaned = result->cleaned->url;
                self->m_lastRemoved = result->cleaned->removed;
                Q_EMIT self->lastCleanedChanged();
            }
        });
}

std::optional<URLCleanerService::PollResult> URLCleanerService::pollPasteboard(Pasteboard& board, qint64 since,
                                                                               const PollToken& token,
                                                                               const URLCleaning::Rules& rules) {
    const qint64 count = board.changeCount();
    if (token.isCancelled())
        return std::nullopt;
    const PollResult examined{count, std::nullopt};
    if (count == since)
        return examined;
    const QStringList types = board.types();
    const std::optional<QByteArray> uriList =
        types.contains(Pasteboard::uriList) ? board.data(Pasteboard::uriList) : std::nullopt;
    if (!URLCleaning::canRewritePasteboard(types, uriList))
        return examined;
    const std::optional<QString> text = copiedText(board, types);
    if (!text)
        return examined;
    std::optional<URLCleaning::Result> cleaned = URLCleaning::clean(*text, rules);
    if (!cleaned || cleaned->url == text->trimmed())
        return examined;
    if (token.isCancelled())
        return examined;
    // Replaced only while nothing was copied since the count read above: a copy made meanwhile
    // stays, and the next tick examines it.
    const std::optional<qint64> written = board.writeIfUnchanged(linkItems(cleaned->url), count);
    if (!written)
        return examined;
    return PollResult{*written, std::move(cleaned)};
}

std::optional<URLCleaning::Result> URLCleanerService::clean(const QString& text) const {
    return URLCleaning::clean(text, rules(m_services.defaults));
}

void URLCleanerService::copy(const QString& text) {
    cancelPoll();
    m_lastCleaned = text;
    Q_EMIT lastCleanedChanged();
    Pasteboard* board = &m_services.pasteboard.pasteboard();
    QPointer<URLCleanerService> self(this);
    m_services.pasteboard.async<qint64>(
        [board, text] {
            const std::optional<qint64> written = board->write(linkItems(text));
            // Not taken: nothing of ours to skip.
            return written.value_or(0);
        },
        [self](qint64 count) {
            if (self)
                self->m_lastChangeCount = std::max(self->m_lastChangeCount, count);
        });
}
