#include "windowservices/WindowEdgeSnapZone.h"

#include <QtCore/QStringView>

namespace {

constexpr std::array<const char16_t*, 8> tokens = {u"topLeft",    u"top",    u"topRight", u"left",
                                                   u"right",      u"bottomLeft", u"bottom", u"bottomRight"};

QString trimmedOfSpacesAndTabs(QString piece) {
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype start = 0;
    qsizetype end = piece.size();
    while (start < end && blank(piece.at(start)))
        ++start;
    while (end > start && blank(piece.at(end - 1)))
        --end;
    return piece.mid(start, end - start);
}

} // namespace

namespace WindowEdgeSnapZoneSupport {

QString rawValue(WindowEdgeSnapZone zone) { return QStringView(tokens[static_cast<std::size_t>(zone)]).toString(); }

std::optional<WindowEdgeSnapZone> fromRaw(const QString& raw) {
    for (WindowEdgeSnapZone zone : allCases) {
        if (raw == rawValue(zone))
            return zone;
    }
    return std::nullopt;
}

QSet<WindowEdgeSnapZone> disabledZones(const std::optional<QString>& stored) {
    QSet<WindowEdgeSnapZone> zones;
    if (!stored)
        return zones;
    for (const QString& piece : stored->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const auto zone = fromRaw(trimmedOfSpacesAndTabs(piece)))
            zones.insert(*zone);
    }
    return zones;
}

QSet<WindowEdgeSnapZone> enabledZones(const std::optional<QString>& stored) {
    QSet<WindowEdgeSnapZone> zones(allCases.begin(), allCases.end());
    return zones.subtract(disabledZones(stored));
}

} // namespace WindowEdgeSnapZoneSupport
