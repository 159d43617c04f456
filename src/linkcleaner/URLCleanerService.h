#pragma once

#include "linkcleaner/URLCleaning.h"
#include "platform/core/Clock.h"
#include "platform/pasteboard/GeneralPasteboardAccess.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QObject>
#include <functional>
#include <memory>
#include <optional>

// The link cleaner's service. While automatic cleaning runs it watches the clipboard's change
// count and replaces a freshly copied http or https link by its cleaned form under the user's
// rules; on demand it cleans a text and puts a link on the clipboard. Main thread only; the
// clipboard is touched only on the pasteboard queue, one job of this service at a time.
class URLCleanerService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(QStringList lastRemoved READ lastRemoved NOTIFY lastCleanedChanged)

public:
    struct Services {
        platform::UserDefaults& defaults;
        platform::Clock& clock;
        platform::GeneralPasteboardAccess& pasteboard;
        // Whether the feature is installed.
        std::function<bool()> isAvailable;
    };

    static constexpr double pollInterval = 0.8;
    static constexpr double pollTolerance = 0.25;

    explicit URLCleanerService(Services services, QObject* parent = nullptr);
    ~URLCleanerService() override;

    static URLCleanerService& shared();
    // The shared instance when something has made it; none otherwise.
    static URLCleanerService* sharedIfMade();

    bool isRunning() const { return m_isRunning; }
    // The link this service last put on the clipboard, automatically or through copy().
    const std::optional<QString>& lastCleaned() const { return m_lastCleaned; }
    // The names the last automatic replacement removed.
    const QStringList& lastRemoved() const { return m_lastRemoved; }
    qint64 lastChangeCount() const { return m_lastChangeCount; }
    bool pollInFlight() const { return m_pollInFlight; }

    // Starts or stops automatic cleaning to match the feature's availability and its switch.
    void syncWithPreferences();
    void stop();
    // The text cleaned under the rules stored now; no side effects.
    std::optional<URLCleaning::Result> clean(const QString& text) const;
    // Puts the text on the clipboard as text and as a link, whether or not cleaning runs.
    void copy(const QString& text);
    // One tick of the poll timer.
    void cleanClipboardIfNeeded();

    // The text the clipboard offers in one of its text forms; pasteboard queue only.
    static std::optional<QString> pasteboardText(platform::Pasteboard& board, const QStringList& types);
    // The representations a link is written as.
    static QList<platform::PasteboardItem> linkItems(const QString& url);
    // The rules as the three settings hold them.
    static URLCleaning::Rules rules(const platform::UserDefaults& defaults);

Q_SIGNALS:
    void isRunningChanged(bool running);
    void lastCleanedChanged();

private:
    struct PollToken;
    struct PollResult {
        qint64 changeCount = 0;
        std::optional<URLCleaning::Result> cleaned;
    };

    static std::optional<QString> copiedText(platform::Pasteboard& board, const QStringList& types);
    void start();
    void cancelPoll();
    void baselinePasteboard();
    void setRunning(bool running);
    std::shared_ptr<const URLCleaning::Rules> currentRules();
    static std::optional<PollResult> pollPasteboard(platform::Pasteboard& board, qint64 since, const PollToken& token,
                                                    const URLCleaning::Rules& rules);

    Services m_services;
    std::optional<platform::TimerId> m_timer;
    bool m_isRunning = false;
    std::optional<QString> m_lastCleaned;
    QStringList m_lastRemoved;
    qint64 m_lastChangeCount = 0;
    bool m_pollInFlight = false;
    std::shared_ptr<PollToken> m_pollToken;
    // The rules of the settings strings last read; parsed again only when those change.
    QStringList m_rulesSource;
    std::shared_ptr<const URLCleaning::Rules> m_rules;
};
