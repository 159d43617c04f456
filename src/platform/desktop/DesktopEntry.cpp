#include "platform/desktop/DesktopEntry.h"

namespace platform::DesktopEntry {

namespace {
bool isForbiddenControl(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7f;
}
} // namespace

QString escapeValue(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u' ':
            // Readers strip the space after '='.
            out += i == 0 ? QStringLiteral("\\s") : QStringLiteral(" ");
            break;
        default: out += c;
        }
    }
    return out;
}

QString unescapeValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case u's': out += QLatin1Char(' '); break;
        case u'n': out += QLatin1Char('\n'); break;
        case u't': out += QLatin1Char('\t'); break;
        case u'r': out += QLatin1Char('\r'); break;
        case u'\\': out += QLatin1Char('\\'); break;
        default: // not a value escape: the Exec quoting reads it
            out += c;
            out += next;
        }
    }
    return out;
}

std::optional<QString> quotedExecArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (isForbiddenControl(c))
            return std::nullopt;
        // Inside double quotes these four keep their meaning unless escaped.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return escapeValue(quoted);
}

std::optional<QStringList> execArguments(const QString& value) {
    const QString text = unescapeValue(value);
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                current += text.at(++i);
            } else {
                current += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        arguments << current;
    for (QString& argument : arguments)
        argument.replace(QLatin1String("%%"), QLatin1String("%"));
    return arguments;
}

namespace {

// The key of a line ("Name[de]=…" gives "Name[de]"), read from its bytes; empty for lines that
// are no key lines. Lets a reader skip the lines it does not want without decoding them.
QByteArrayView lineKey(QByteArrayView line) {
    while (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t'))
        line = line.sliced(1);
    if (line.isEmpty() || line.front() == '[' || line.front() == '#')
        return {};
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0)
        return {};
    return line.first(eq).trimmed();
}

std::optional<QMap<QString, QString>> readMainGroup(const QByteArray& data, const QList<QByteArray>* wanted) {
    QMap<QString, QString> keys;
    bool inMain = false;
    bool found = false;
    qsizetype from = 0;
    while (from <= data.size()) {
        qsizetype to = data.indexOf('\n', from);
        if (to < 0)
            to = data.size();
        const QByteArrayView raw(data.constData() + from, to - from);
        from = to + 1;
        if (wanted) {
            const QByteArrayView key = lineKey(raw);
            if (!key.isEmpty() && !wanted->contains(key))
                continue;
        }
        QString line = QString::fromUtf8(raw);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Leading white space is no part of a key; a value keeps what follows its '=' and spaces.
        qsizetype lead = 0;
        while (lead < line.size() && line.at(lead).isSpace())
            ++lead;
        line.remove(0, lead);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.trimmed().endsWith(QLatin1Char(']'))) {
            line = line.trimmed();
            inMain = line == QLatin1String("[Desktop Entry]");
            // A repeated main group is not allowed; the first one counts.
            if (inMain && found)
                break;
            found = found || inMain;
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (keys.contains(key))
            continue;
        qsizetype start = eq + 1;
        while (start < line.size() && (line.at(start) == QLatin1Char(' ') || line.at(start) == QLatin1Char('\t')))
            ++start;
        keys.insert(key, line.mid(start));
    }
    if (!found)
        return std::nullopt;
    return keys;
}

} // namespace

std::optional<QMap<QString, QString>> mainGroup(const QByteArray& data) { return readMainGroup(data, nullptr); }

std::optional<QMap<QString, QString>> mainGroup(const QByteArray& data, const QList<QByteArray>& keyNames) {
    return readMainGroup(data, &keyNames);
}

} // namespace platform::DesktopEntry
