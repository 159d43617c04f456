#include "clipboard/ClipboardCaptureRules.h"

#include "clipboard/ClipboardTextSupport.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <array>

namespace ClipboardHistoryChangeCount {

std::optional<qint64> accepted(qint64 read, qint64 since, qint64 last) {
    if (since <= read && read <= last)
        return std::nullopt;
    return read;
}

} // namespace ClipboardHistoryChangeCount

namespace {

bool isHttpWithHost(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace

namespace ClipboardHistoryPasteboardText {

std::optional<QString> normalizedWebURL(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const QString trimmed = ClipboardText::trimmedBlank(*text);
    if (trimmed.isEmpty() || !isHttpWithHost(trimmed))
        return std::nullopt;
    return trimmed;
}

std::optional<QString> preferredText(const std::optional<QString>& webURLString,
                                     const std::optional<QString>& plainText) {
    if (plainText) {
        const QString p = ClipboardText::trimmedBlank(*plainText);
        if (!p.isEmpty()) {
            if (const auto link = normalizedWebURL(p))
                return link;
            const std::optional<QString> w = normalizedWebURL(webURLString);
            if (!w)
                return p;
            if (p.startsWith(QLatin1String("//")))
                return w;
            const QString lower = w->toLower();
            QString s = *w;
            if (lower.startsWith(QLatin1String("http://")))
                s = QStringLiteral("//") + w->mid(7);
            else if (lower.startsWith(QLatin1String("https://")))
                s = QStringLiteral("//") + w->mid(8);
            QString h = s;
            while (h.startsWith(QLatin1Char('/')))
                h.remove(0, 1);
            if (p == s || p == h)
                return w;
            return p;
        }
    }
    return normalizedWebURL(webURLString);
}

} // namespace ClipboardHistoryPasteboardText

namespace ClipboardHistorySensitiveText {

bool isConcealed(const QStringList& types) { return types.contains(concealedPasteboardType); }

bool isSecretHint(const QByteArray& hint) { return hint.trimmed() == "secret"; }

bool isWebURL(const QString& text) { return isHttpWithHost(ClipboardText::trimmedBlank(text)); }

bool isIdentifierCode(const QString& text) {
    QString s = ClipboardText::trimmedBlank(text);
    if (s.startsWith(QLatin1Char('{')) && s.endsWith(QLatin1Char('}')) && s.size() >= 2)
        s = s.mid(1, s.size() - 2);
    const QStringList pieces = s.split(QLatin1Char('-'));
    static constexpr std::array<qsizetype, 5> lengths{8, 4, 4, 4, 12};
    if (pieces.size() != 5)
        return false;
    for (int i = 0; i < 5; ++i) {
        if (pieces[i].size() != lengths[size_t(i)])
            return false;
        for (const QChar ch : pieces[i]) {
            if (ch.unicode() > 0x7f || !std::isxdigit(static_cast<unsigned char>(ch.toLatin1())))
                return false;
        }
    }
    return true;
}

bool looksSensitive(const QString& text) {
    static const std::array<QLatin1String, 7> words{
        QLatin1String("password"), QLatin1String("passwd"), QLatin1String("secret"),       QLatin1String("token"),
        QLatin1String("apikey"),   QLatin1String("api_key"), QLatin1String("authorization")};
    const QString lower = text.toLower();
    for (const QLatin1String& word : words) {
        if (lower.contains(word))
            return true;
    }
    if (isWebURL(text) || isIdentifierCode(text))
        return false;
    if (text.size() < 20)
        return false;
    const qsizetype characters = ClipboardText::characterCount(text, 160);
    if (characters < 20 || characters > 160)
        return false;
    bool letter = false;
    bool digit = false;
    bool symbol = false;
    for (const QChar ch : text) {
        if (ch.isSpace())
            return false;
        if (ch.isLetter())
            letter = true;
        else if (ch.isNumber())
            digit = true;
        else if (!ch.isMark() && !ch.isSurrogate())
            symbol = true;
    }
    return symbol && letter && digit;
}

} // namespace ClipboardHistorySensitiveText

namespace ClipboardHistoryCapturePolicy {

bool isCopiedScreenshot(const QStringList& paths, const std::optional<QString>& folder) {
    if (paths.size() != 1 || !folder)
        return false;
    const QFileInfo file(paths.first());
    return !file.isSymLink() && file.isFile() && file.suffix().toLower() == QLatin1String("png") &&
           QFileInfo(file.absolutePath()).canonicalFilePath() == QFileInfo(*folder).canonicalFilePath();
}

} // namespace ClipboardHistoryCapturePolicy
