#include "scratchpad/ScratchpadSupport.h"

#include <QtCore/QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace ScratchpadRetentionInfo {

QString rawValue(ScratchpadRetention retention) {
    switch (retention) {
    case ScratchpadRetention::never: return QStringLiteral("never");
    case ScratchpadRetention::day: return QStringLiteral("day");
    case ScratchpadRetention::week: return QStringLiteral("week");
    case ScratchpadRetention::month: return QStringLiteral("month");
    }
    return QStringLiteral("never");
}

ScratchpadRetention sanitized(const std::optional<QString>& raw) {
    if (raw)
        for (const ScratchpadRetention retention : allCases)
            if (rawValue(retention) == *raw)
                return retention;
    return ScratchpadRetention::never;
}

std::optional<double> maxIdleInterval(ScratchpadRetention retention) {
    switch (retention) {
    case ScratchpadRetention::never: return std::nullopt;
    case ScratchpadRetention::day: return 86'400.0;
    case ScratchpadRetention::week: return 604'800.0;
    case ScratchpadRetention::month: return 2'592'000.0;
    }
    return std::nullopt;
}

} // namespace ScratchpadRetentionInfo

namespace ScratchpadSupport {

namespace {

// The first `count` user-perceived characters of `text`.
QString leadingCharacters(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    while (finder.toNextBoundary() != -1) {
        if (++seen == count)
            return text.left(finder.position());
    }
    return text;
}

} // namespace

QString sanitizedPadName(const QString& name) {
    QStringList words;
    QString current;
    for (const QChar c : name) {
        if (c.isSpace() || c == QChar(0x2028) || c == QChar(0x2029)) {
            if (!current.isEmpty())
                words.append(std::exchange(current, QString()));
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        words.append(current);
    return leadingCharacters(words.join(QLatin1Char(' ')), ScratchpadLimits::maximumNameLength);
}

QString nextPadName(const QString& defaultName, const QStringList& existingNames) {
    QString base = sanitizedPadName(defaultName);
    if (base.isEmpty())
        base = QStringLiteral("Scratchpad");
    const auto numbered = [&base](qsizetype n) { return base + QLatin1Char(' ') + QString::number(n); };
    if (!existingNames.contains(base) && !existingNames.contains(numbered(1)))
        return numbered(1);
    for (int n = 2; n <= ScratchpadLimits::maximumPadCount; ++n)
        if (!existingNames.contains(numbered(n)))
            return numbered(n);
    return numbered(existingNames.size() + 1);
}

bool shouldClear(std::optional<double> lastEdited, double now, ScratchpadRetention retention) {
    const std::optional<double> interval = ScratchpadRetentionInfo::maxIdleInterval(retention);
    if (!interval || !lastEdited)
        return false;
    return *interval < now - *lastEdited;
}

double sanitizedBackgroundOpacity(double value) {
    if (!std::isfinite(value))
        return 1;
    if (value <= backgroundOpacityMinimum)
        return backgroundOpacityMinimum;
    if (value > backgroundOpacityMaximum)
        return backgroundOpacityMaximum;
    return value;
}

QString exportFileName(const QString& title, const QDateTime& date, const QTimeZone& zone) {
    QString cleaned = sanitizedPadName(title);
    cleaned.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char(':'), QLatin1Char('-'));
    // Gregorian with ASCII digits, whatever the user's locale.
    const QString day = date.toTimeZone(zone).date().toString(QStringLiteral("yyyy-MM-dd"));
    return cleaned + QLatin1Char(' ') + day + QStringLiteral(".txt");
}

bool requiresCloseConfirmation(const ScratchpadPad& pad) { return !pad.text.isEmpty(); }

platform::Rect centeredPanelFrame(const platform::Size& size, const platform::Rect& visible) {
    const double w = size.width, h = size.height;
    const double x = std::max(visible.minX() + 16, std::min(visible.maxX() - w - 16, visible.midX() - w / 2));
    const double y =
        std::max(visible.minY() + 16, std::min(visible.maxY() - h - 16, visible.minY() + (visible.height() - h) * 0.58));
    return {x, y, w, h};
}

} // namespace ScratchpadSupport

namespace ScratchpadFocusedTabShortcut {

std::optional<Action> action(const std::optional<QString>& charactersIgnoringModifiers, bool commandOnly,
                             bool canCreatePad, bool canClosePad) {
    if (!commandOnly || !charactersIgnoringModifiers || charactersIgnoringModifiers->isEmpty())
        return std::nullopt;
    const QString key = charactersIgnoringModifiers->toLower();
    if (key == QLatin1String("t"))
        return canCreatePad ? std::optional(Action::createPad) : std::nullopt;
    if (key == QLatin1String("w"))
        return canClosePad ? Action::closeSelectedPad : Action::hidePad;
    return std::nullopt;
}

} // namespace ScratchpadFocusedTabShortcut
