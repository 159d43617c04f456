#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// The pure rules of capture: which reads count, which text is kept, and what is refused.

// Where the reads of capture stand: a read carries its generation, and a result of another
// generation is stale.
struct ClipboardHistoryCaptureState {
    int generation = 0;
    bool inFlight = false;
    bool needsBaseline = true;

    void restart() {
        ++generation;
        needsBaseline = true;
    }
    void invalidate() { ++generation; }
    // The new read's generation; none while a read is still in flight.
    std::optional<int> begin() {
        if (inFlight)
            return std::nullopt;
        inFlight = true;
        return ++generation;
    }
    bool accepts(int g) const { return g == generation; }
    void expire(int g) {
        if (g == generation)
            generation = g + 1;
    }
    void finish() { inFlight = false; }
    void didBaseline() { needsBaseline = false; }
};

namespace ClipboardHistoryChangeCount {
// The count to adopt, or none when the read saw nothing new or only our own change: `since` was
// the last count when the read began, `last` is the last count now. A count that went down is a
// change (the counter was reset).
std::optional<qint64> accepted(qint64 read, qint64 since, qint64 last);
} // namespace ClipboardHistoryChangeCount

namespace ClipboardHistoryPasteboardText {
// Of a web link and a plain text offered together, the one to record.
std::optional<QString> preferredText(const std::optional<QString>& webURLString,
                                     const std::optional<QString>& plainText);
// An http or https link with a host, trimmed; none otherwise.
std::optional<QString> normalizedWebURL(const std::optional<QString>& text);
} // namespace ClipboardHistoryPasteboardText

namespace ClipboardHistorySensitiveText {
// The type by which a copying application declares its contents concealed.
inline const QString concealedPasteboardType = QStringLiteral("org.nspasteboard.ConcealedType");
// Password managers of KDE and KeePassXC mark a secret with this type holding "secret".
inline const QString passwordManagerHintType = QStringLiteral("x-kde-passwordManagerHint");

bool isConcealed(const QStringList& types);
// Whether the hint type's bytes mark the contents secret.
bool isSecretHint(const QByteArray& hint);
bool looksSensitive(const QString& text);
bool isWebURL(const QString& text);
bool isIdentifierCode(const QString& text);
} // namespace ClipboardHistorySensitiveText

namespace ClipboardHistoryCapturePolicy {
// The application's own copied screenshot: one path, a regular PNG file (not a link) directly in
// `folder`. Without a folder, never.
bool isCopiedScreenshot(const QStringList& paths, const std::optional<QString>& folder);
} // namespace ClipboardHistoryCapturePolicy
