#include "update/UpdateServiceSupport.h"

#include <QtCore/QCollator>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

namespace UpdateServiceSupport {

std::optional<qint64> decimalInteger(const QString& text) {
    int start = 0;
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
        start = 1;
    if (text.size() == start)
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    }
    // toLongLong refuses a leading "+" and values outside the range.
    bool ok = false;
    const qint64 value = (text[0] == QLatin1Char('+') ? text.mid(1) : text).toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

PrereleaseIdentifier PrereleaseIdentifier::fromText(const QString& text) {
    PrereleaseIdentifier identifier;
    if (const auto number = decimalInteger(text))
        identifier.m_value = *number;
    else
        identifier.m_value = text;
    return identifier;
}

QString PrereleaseIdentifier::description() const {
    if (const auto* number = std::get_if<qint64>(&m_value))
        return QString::number(*number);
    return std::get<QString>(m_value);
}

bool operator<(const PrereleaseIdentifier& a, const PrereleaseIdentifier& b) {
    const auto* an = std::get_if<qint64>(&a.m_value);
    const auto* bn = std::get_if<qint64>(&b.m_value);
    if (an && bn)
        return *an < *bn;
    if (an || bn)
        return an != nullptr;
    const QString& at = std::get<QString>(a.m_value);
    const QString& bt = std::get<QString>(b.m_value);
    if (at == bt)
        return false;
    // The file-name order: case-insensitive, digit runs by value. The C locale compares plainly,
    // so it gives way to English there.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator{locale};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator.compare(at, bt) < 0;
}

std::optional<SemanticVersion> SemanticVersion::fromRaw(const QString& raw) {
    auto trimmed = [](QChar c) {
        return c == QLatin1Char('v') || c == QLatin1Char('V') || c == QLatin1Char(' ') || c == QLatin1Char('\t') ||
               c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    qsizetype begin = 0;
    qsizetype end = raw.size();
    while (begin < end && trimmed(raw[begin]))
        ++begin;
    while (end > begin && trimmed(raw[end - 1]))
        --end;
    if (begin == end)
        return std::nullopt;
    QString text = raw.mid(begin, end - begin);
    text = text.left(text.indexOf(QLatin1Char('+'))); // left(-1) keeps everything

    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QString core = dash < 0 ? text : text.left(dash);
    QList<qint64> numbers;
    for (const QString& piece : core.split(QLatin1Char('.'))) {
        if (const auto number = decimalInteger(piece))
            numbers.append(*number);
    }
    if (numbers.isEmpty())
        return std::nullopt;

    SemanticVersion version;
    version.major = numbers[0];
    version.minor = numbers.value(1, 0);
    version.patch = numbers.value(2, 0);
    if (dash >= 0) {
        for (const QString& piece : text.mid(dash + 1).split(QLatin1Char('.'), Qt::SkipEmptyParts))
            version.prerelease.append(PrereleaseIdentifier::fromText(piece));
    }
    return version;
}

QString SemanticVersion::description() const {
    QString text = QString::number(major) + QLatin1Char('.') + QString::number(minor) + QLatin1Char('.') +
                   QString::number(patch);
    if (!prerelease.isEmpty()) {
        QStringList parts;
        for (const PrereleaseIdentifier& identifier : prerelease)
            parts.append(identifier.description());
        text += QLatin1Char('-') + parts.join(QLatin1Char('.'));
    }
    return text;
}

bool operator<(const SemanticVersion& a, const SemanticVersion& b) {
    if (a.major != b.major)
        return a.major < b.major;
    if (a.minor != b.minor)
        return a.minor < b.minor;
    if (a.patch != b.patch)
        return a.patch < b.patch;
    if (a.prerelease.isEmpty())
        return false;
    if (b.prerelease.isEmpty())
        return true;
    const qsizetype shared = std::min(a.prerelease.size(), b.prerelease.size());
    for (qsizetype i = 0; i < shared; ++i) {
        if (a.prerelease[i] == b.prerelease[i])
            continue;
        // The first differing position decides, also when it finds the two of the same order.
        return a.prerelease[i] < b.prerelease[i];
    }
    return a.prerelease.size() < b.prerelease.size();
}

} // namespace UpdateServiceSupport
