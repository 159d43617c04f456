#include "core/process/ShellSupport.h"

namespace ShellSupport {

std::optional<QString> quoted(const QString& word) {
    if (word.contains(QChar(u'\0')))
        return std::nullopt;
    // Inside single quotes nothing is special but the closing quote; a quote of the word itself
    // closes the quoting, adds an escaped quote and opens it again.
    QString text = word;
    text.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

std::optional<QString> commandLine(const QStringList& words) {
    QStringList parts;
    parts.reserve(words.size());
    for (const QString& word : words) {
        const auto part = quoted(word);
        if (!part)
            return std::nullopt;
        parts << *part;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace ShellSupport
