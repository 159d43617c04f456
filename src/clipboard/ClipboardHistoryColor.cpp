#include "clipboard/ClipboardHistoryColor.h"

#include "clipboard/ClipboardTextSupport.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>

namespace {

std::optional<double> number(const QString& piece) {
    if (piece.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = piece.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QStringList> arguments(const QString& text, std::initializer_list<const char*> names) {
    if (!text.endsWith(QLatin1Char(')')))
        return std::nullopt;
    for (const char* name : names) {
        const QString head = QLatin1String(name) + QLatin1Char('(');
        if (!text.startsWith(head))
            continue;
        const QString inner = text.mid(head.size(), text.size() - head.size() - 1);
        const QStringList pieces = ClipboardText::piecesBetween(inner, [](QChar ch) {
            return ch == QLatin1Char(',') || ch == QLatin1Char('/') || ch.isSpace();
        });
        return pieces;
    }
    return std::nullopt;
}

std::optional<double> percentage(const QString& piece) {
    if (!piece.endsWith(QLatin1Char('%')))
        return std::nullopt;
    const std::optional<double> value = number(piece.chopped(1));
    if (!value || !std::isfinite(*value) || *value < 0 || *value > 100)
        return std::nullopt;
    return *value / 100;
}

std::optional<double> alphaOf(const std::optional<QString>& piece) {
    if (!piece)
        return 1.0;
    if (const auto fraction = percentage(*piece))
        return fraction;
    const std::optional<double> value = number(*piece);
    if (!value || !std::isfinite(*value) || *value < 0 || *value > 1)
        return std::nullopt;
    return value;
}

std::optional<ClipboardHistoryColor> fromHex(const QString& digits) {
    const qsizetype n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    for (const QChar ch : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(ch.toLatin1())) || ch.unicode() > 0x7f)
            return std::nullopt;
    }
    QString full = digits;
    if (n <= 4) {
        full.clear();
        for (const QChar ch : digits)
            full += QString(2, ch);
    }
    const quint64 value = full.toULongLong(nullptr, 16);
    ClipboardHistoryColor color;
    quint64 rgb = value;
    if (full.size() == 8) {
        color.alpha = static_cast<double>(value & 0xff) / 255;
        rgb = value >> 8;
    }
    color.red = static_cast<double>((rgb >> 16) & 0xff) / 255;
    color.green = static_cast<double>((rgb >> 8) & 0xff) / 255;
    color.blue = static_cast<double>(rgb & 0xff) / 255;
    return color;
}

std::optional<ClipboardHistoryColor> fromRGB(const QStringList& args) {
    if (args.size() != 3 && args.size() != 4)
        return std::nullopt;
    double parts[3];
    for (int i = 0; i < 3; ++i) {
        const QString& piece = args[i];
        if (piece.endsWith(QLatin1Char('%'))) {
            const std::optional<double> value = number(piece.chopped(1));
            if (!value || *value < 0 || *value > 100)
                return std::nullopt;
            parts[i] = *value / 100;
        } else {
            const std::optional<double> value = number(piece);
            if (!value || *value < 0 || *value > 255)
                return std::nullopt;
            parts[i] = *value / 255;
        }
    }
    const std::optional<double> alpha = alphaOf(args.size() == 4 ? std::optional<QString>(args[3]) : std::nullopt);
    if (!alpha)
        return std::nullopt;
    return ClipboardHistoryColor{parts[0], parts[1], parts[2], *alpha};
}

std::optional<ClipboardHistoryColor> fromHSL(const QStringList& args) {
    if (args.size() != 3 && args.size() != 4)
        return std::nullopt;
    QString huePiece = args[0];
    if (huePiece.endsWith(QLatin1String("deg")))
        huePiece.chop(3);
    const std::optional<double> hue = number(huePiece);
    const std::optional<double> saturation = percentage(args[1]);
    const std::optional<double> lightness = percentage(args[2]);
    if (!hue || !std::isfinite(*hue) || !saturation || !lightness)
        return std::nullopt;
    const std::optional<double> alpha = alphaOf(args.size() == 4 ? std::optional<QString>(args[3]) : std::nullopt);
    if (!alpha)
        return std::nullopt;
    const double h = std::fmod(std::fmod(*hue, 360) + 360, 360);
    const double l = *lightness;
    const double a = *saturation * std::min(l, 1 - l);
    const auto f = [&](double n) {
        const double k = std::fmod(n + h / 30, 12);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return ClipboardHistoryColor{f(0), f(8), f(4), *alpha};
}

} // namespace

std::optional<ClipboardHistoryColor> ClipboardHistoryColor::fromText(const QString& text) {
    if (text.size() > maxLength || text.toUtf8().size() > maxLength)
        return std::nullopt;
    const QString s = text.trimmed().toLower();
    if (s.startsWith(QLatin1Char('#')))
        return fromHex(s.mid(1));
    if (const auto args = arguments(s, {"rgba", "rgb"}))
        return fromRGB(*args);
    if (const auto args = arguments(s, {"hsla", "hsl"}))
        return fromHSL(*args);
    return std::nullopt;
}
