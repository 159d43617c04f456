#include "core/localization/TextFormat.h"

#include "core/localization/L10n.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace TextFormat {

namespace {

struct Placeholder {
    qsizetype length = 0; // characters from the "%" to the end of the conversion
    int position = 0;     // from 1, or 0 for the next argument in order
    QChar conversion;     // '@', 'd' or 'f'
    int precision = 6;
};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Reads the placeholder at format[start] (a "%"); nothing when it is not one.
std::optional<Placeholder> readPlaceholder(const QString& format, qsizetype start) {
    Placeholder p;
    qsizetype i = start + 1;
    const qsizetype n = format.size();
    auto readNumber = [&](qsizetype& at) {
        int value = 0;
        while (at < n && isDigit(format[at]) && value < 100000)
            value = value * 10 + (format[at++].unicode() - '0');
        return value;
    };

    qsizetype digitsEnd = i;
    const int number = readNumber(digitsEnd);
    if (digitsEnd > i && digitsEnd < n && format[digitsEnd] == QLatin1Char('$')) {
        if (number == 0)
            return std::nullopt;
        p.position = number;
        i = digitsEnd + 1;
    }
    if (i >= n)
        return std::nullopt;

    if (format[i] == QLatin1Char('@')) {
        p.conversion = QLatin1Char('@');
        ++i;
    } else if (format[i] == QLatin1Char('.') || format[i] == QLatin1Char('f')) {
        if (format[i] == QLatin1Char('.')) {
            qsizetype at = i + 1;
            p.precision = readNumber(at);
            if (at == i + 1 || p.precision > 60)
                return std::nullopt;
            i = at;
        }
        if (i >= n || format[i] != QLatin1Char('f'))
            return std::nullopt;
        p.conversion = QLatin1Char('f');
        ++i;
    } else {
        qsizetype at = i;
        while (at < n && at - i < 2 && format[at] == QLatin1Char('l'))
            ++at;
        if (at >= n || (format[at] != QLatin1Char('d') && format[at] != QLatin1Char('i')))
            return std::nullopt;
        p.conversion = QLatin1Char('d');
        i = at + 1;
    }
    p.length = i - start;
    return p;
}

bool isText(const QVariant& value) {
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray ||
           value.typeId() == QMetaType::QChar;
}

QString formatted(const Placeholder& p, const QVariant& argument, const QLocale& locale) {
    if (p.conversion == QLatin1Char('@') || isText(argument))
        return argument.toString();
    if (p.conversion == QLatin1Char('d'))
        return QString::number(argument.toLongLong());
    // The C library's printf rounds exact halves to even (Qt's own formatter does not), then the
    // locale's signs.
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", p.precision, argument.toDouble());
    QString text = QString::fromLatin1(buffer, std::clamp(length, 0, int(sizeof buffer) - 1));
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    if (text.startsWith(QLatin1Char('-')))
        text.replace(0, 1, locale.negativeSign());
    return text;
}

} // namespace

QString fill(const QString& format, const QVariantList& arguments, const QLocale& locale) {
    QString result;
    result.reserve(format.size() + 16 * arguments.size());
    int next = 0;
    qsizetype i = 0;
    while (i < format.size()) {
        const qsizetype percent = format.indexOf(QLatin1Char('%'), i);
        if (percent < 0) {
            result += QStringView(format).mid(i);
            break;
        }
        result += QStringView(format).mid(i, percent - i);
        if (percent + 1 < format.size() && format[percent + 1] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            i = percent + 2;
            continue;
        }
        const std::optional<Placeholder> p = readPlaceholder(format, percent);
        if (!p) {
            result += QLatin1Char('%');
            i = percent + 1;
            continue;
        }
        const int index = p->position > 0 ? p->position - 1 : next++;
        if (index < arguments.size())
            result += formatted(*p, arguments[index], locale);
        else
            result += QStringView(format).mid(percent, p->length);
        i = percent + p->length;
    }
    return result;
}

QString fill(const QString& format, const QVariantList& arguments) {
    return fill(format, arguments, L10n::shared().locale());
}

} // namespace TextFormat
