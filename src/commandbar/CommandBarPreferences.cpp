#include "commandbar/CommandBarPreferences.h"

#include "commandbar/CommandBarSearch.h"
#include "core/text/SearchFolding.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CommandBarPreferences {

namespace {

using S = CommandBarSource;

constexpr std::array<CommandBarSourceInfo, 18> sourceTable{{
    {S::actions, u"actions", u"", u"wand.and.rays", 0, true, true},
    {S::apps, u"apps", u"app.", u"square.grid.2x2", 80, true, true},
    {S::menus, u"menus", u"menu.", u"filemenu.and.selection", -80, false, false},
    {S::windows, u"windows", u"window.", u"macwindow", 0, false, true},
    {S::quitApps, u"quitApps", u"quit.", u"xmark.circle", 0, true, false},
    {S::uninstallApps, u"uninstallApps", u"uninstall.", u"trash", 0, false, false},
    {S::settingsPages, u"settingsPages", u"settings.", u"gearshape", -40, true, true},
    {S::macSettings, u"macSettings", u"macsettings.", u"gearshape.2", 0, true, true},
    {S::snippets, u"snippets", u"snippet.", u"text.append", 0, true, true},
    {S::clipboard, u"clipboard", u"clipboard.", u"doc.on.clipboard", 0, false, false},
    {S::emoji, u"emoji", u"emoji.", u"face.smiling", 0, true, false},
    {S::folders, u"folders", u"folder.", u"folder", 0, true, true},
    {S::answers, u"answers", u"answer.", u"info.circle", 0, true, true},
    {S::calculator, u"calculator", u"", u"equal.square", 0, true, true},
    {S::selection, u"selection", u"selection.", u"text.cursor", 0, false, false},
    {S::links, u"links", u"link.", u"bookmark", 0, true, true},
    {S::files, u"files", u"file.", u"doc.text.magnifyingglass", -40, false, false},
    {S::killProcess, u"killProcess", u"kill.", u"xmark.octagon", 0, false, false},
}};

constexpr QStringView emojiPrefix = u"emoji.";

QStringView trimmedWhitespace(QStringView text) { return text.trimmed(); }

// Lines of a stored list: split at line feeds, trimmed of spaces and tabs, empty ones dropped.
QStringList storedLines(QStringView stored) {
    QStringList lines;
    for (const QStringView line : stored.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringView trimmed = CommandBarSearch::trimmedSpacesAndTabs(line);
        if (!trimmed.isEmpty())
            lines.append(trimmed.toString());
    }
    return lines;
}

QSet<QString> aliasWords(QStringView alias) {
    QSet<QString> words;
    for (const QString& word : SearchFolding::normalized(alias).split(u' ', Qt::SkipEmptyParts))
        words.insert(word);
    return words;
}

} // namespace

const std::array<CommandBarSourceInfo, 18>& sources() { return sourceTable; }

const CommandBarSourceInfo& info(CommandBarSource source) { return sourceTable[static_cast<size_t>(source)]; }

std::optional<CommandBarSource> sourceNamed(QStringView identifier) {
    for (const CommandBarSourceInfo& s : sourceTable) {
        if (s.identifier == identifier)
            return s.source;
    }
    return std::nullopt;
}

QSet<CommandBarSource> disabledSources(QStringView stored) {
    QSet<CommandBarSource> disabled;
    for (const QStringView piece : stored.split(u',', Qt::SkipEmptyParts)) {
        const std::optional<CommandBarSource> s = sourceNamed(CommandBarSearch::trimmedSpacesAndTabs(piece));
        if (s && *s != S::actions)
            disabled.insert(*s);
    }
    return disabled;
}

QString storageValue(const QSet<CommandBarSource>& disabled) {
    QStringList names;
    for (const CommandBarSource s : disabled) {
        if (s != S::actions)
            names.append(info(s).identifier.toString());
    }
    names.sort();
    return names.join(u',');
}

bool isEnabled(CommandBarSource source, QStringView disabledRaw) {
    return source == S::actions || !disabledSources(disabledRaw).contains(source);
}

CommandBarSource source(QStringView rowID) {
    for (const CommandBarSourceInfo& s : sourceTable) {
        if (!s.idPrefix.isEmpty() && rowID.startsWith(s.idPrefix))
            return s.source;
    }
    return S::actions;
}

int rankBias(CommandBarSource source) { return info(source).rankBias; }

QString emojiRowID(QStringView identity) { return emojiPrefix.toString().append(identity); }

std::optional<QString> emojiIdentity(QStringView rowID) {
    if (rowID.size() <= emojiPrefix.size() || !rowID.startsWith(emojiPrefix))
        return std::nullopt;
    return rowID.mid(emojiPrefix.size()).toString();
}

namespace {
constexpr std::array<std::pair<CommandBarSkinTone, QStringView>, 6> skinTones{{
    {CommandBarSkinTone::none, u""},
    {CommandBarSkinTone::light, u"light"},
    {CommandBarSkinTone::mediumLight, u"mediumLight"},
    {CommandBarSkinTone::medium, u"medium"},
    {CommandBarSkinTone::mediumDark, u"mediumDark"},
    {CommandBarSkinTone::dark, u"dark"},
}};
} // namespace

CommandBarSkinTone skinTone(QStringView stored) {
    // "none" is read as no tone as well, though "" is what is written.
    for (const auto& [tone, value] : skinTones) {
        if (!value.isEmpty() && value == stored)
            return tone;
    }
    return CommandBarSkinTone::none;
}

QString skinToneValue(CommandBarSkinTone tone) {
    for (const auto& [t, value] : skinTones) {
        if (t == tone)
            return value.toString();
    }
    return {};
}

platform::Size decodePositionOffset(QStringView stored) {
    const QList<QStringView> pieces = stored.split(u',');
    if (pieces.size() != 2)
        return {};
    double values[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        const QStringView piece = pieces[i];
        if (piece.isEmpty() || piece.front().isSpace() || piece.back().isSpace())
            return {};
        values[i] = piece.toDouble(&ok);
        if (!ok || !std::isfinite(values[i]))
            return {};
    }
    return {values[0], values[1]};
}

QString encodePositionOffset(platform::Size offset) {
    const double x = std::round(offset.width);
    const double y = std::round(offset.height);
    constexpr double limit = 9223372036854775807.0;
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) >= limit || std::abs(y) >= limit)
        return {};
    const auto ix = static_cast<qint64>(x);
    const auto iy = static_cast<qint64>(y);
    if (ix == 0 && iy == 0)
        return {};
    return QString::number(ix) + u',' + QString::number(iy);
}

platform::Point clampedPanelOrigin(platform::Size size, const platform::Rect& frame, platform::Size offset) {
    constexpr double margin = 16;
    double x = frame.midX() - size.width / 2 + offset.width;
    double y = frame.minY() + 0.72 * frame.height() - size.height + offset.height;
    const double lowX = frame.minX() + margin;
    const double lowY = frame.minY() + margin;
    x = std::clamp(x, lowX, std::max(lowX, frame.maxX() - size.width - margin));
    y = std::clamp(y, lowY, std::max(lowY, frame.maxY() - size.height - margin));
    return {x, y};
}

std::optional<QMap<QString, QString>> decodeTextObject(const std::optional<QString>& stored) {
    if (!stored)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    QMap<QString, QString> texts;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        texts.insert(it.key(), it.value().toString());
    }
    return texts;
}

std::optional<QString> encodeTextObject(const QMap<QString, QString>& texts) {
    QJsonObject object;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        object.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QMap<QString, QString> decodeAliases(const std::optional<QString>& stored) {
    QMap<QString, QString> aliases;
    const std::optional<QMap<QString, QString>> texts = decodeTextObject(stored);
    if (!texts)
        return aliases;
    for (auto it = texts->begin(); it != texts->end(); ++it) {
        const QString alias = trimmedWhitespace(it.value()).toString();
        if (!alias.isEmpty())
            aliases.insert(it.key(), alias);
    }
    return aliases;
}

std::optional<QString> encodeAliases(const QMap<QString, QString>& aliases) { return encodeTextObject(aliases); }

bool acceptsAlias(QStringView rowID) { return info(source(rowID)).acceptsAlias; }

QMap<QString, QString> settingAlias(QStringView alias, const QString& key, QMap<QString, QString> aliases) {
    const QStringView trimmed = trimmedWhitespace(alias);
    if (trimmed.isEmpty()) {
        aliases.remove(key);
        return aliases;
    }
    const QList<qsizetype> starts = SearchFolding::clusterStarts(trimmed);
    const qsizetype count = starts.isEmpty() ? trimmed.size() : starts.size() - 1;
    const qsizetype units =
        count <= aliasLengthLimit ? trimmed.size() : (starts.isEmpty() ? aliasLengthLimit : starts[aliasLengthLimit]);
    aliases.insert(key, trimmed.left(units).toString());
    return aliases;
}

std::optional<AliasHit> aliasHitNormalized(QStringView alias, QStringView normalizedQuery) {
    if (normalizedQuery.isEmpty())
        return std::nullopt;
    std::optional<AliasHit> hit;
    for (const QString& word : SearchFolding::normalized(alias).split(u' ', Qt::SkipEmptyParts)) {
        if (word == normalizedQuery)
            return AliasHit::exact;
        if (word.startsWith(normalizedQuery))
            hit = AliasHit::prefix;
    }
    return hit;
}

std::optional<AliasHit> aliasHit(QStringView alias, QStringView query) {
    return aliasHitNormalized(alias, SearchFolding::normalized(query));
}

bool aliasMatches(QStringView alias, QStringView query) { return aliasHit(alias, query).has_value(); }

std::optional<QString> rowUsingAlias(QStringView alias, const QMap<QString, QString>& aliases,
                                     const QString& excluding) {
    const QSet<QString> words = aliasWords(alias);
    if (words.isEmpty())
        return std::nullopt;
    for (auto it = aliases.begin(); it != aliases.end(); ++it) {
        if (it.key() != excluding && aliasWords(it.value()).intersects(words))
            return it.key();
    }
    return std::nullopt;
}

QStringList decodePins(QStringView stored) {
    QStringList pins;
    for (const QString& key : storedLines(stored)) {
        if (!pins.contains(key))
            pins.append(key);
    }
    return pins;
}

QString encodePins(const QStringList& pins) { return pins.join(u'\n'); }

bool acceptsPin(QStringView rowID) { return info(source(rowID)).acceptsPin; }

QStringList togglingPin(const QString& key, QStringList pins) {
    const qsizetype at = pins.indexOf(key);
    if (at >= 0) {
        pins.removeAt(at);
        return pins;
    }
    pins.append(key);
    while (pins.size() > pinLimit)
        pins.removeFirst();
    return pins;
}

QStringList leadingPins(const QStringList& pins, const QSet<QString>& available) {
    QStringList out;
    for (const QString& key : pins) {
        if (available.contains(key))
            out.append(key);
    }
    return out;
}

QStringList listedPins(const QStringList& pins, const QSet<QString>& present) {
    QStringList out;
    for (const QString& key : pins) {
        if (present.contains(key)) {
            out.append(key);
            continue;
        }
        // A missing settings page or snippet is gone for good; other rows come and go.
        const CommandBarSource s = source(key);
        if (s != S::actions && s != S::settingsPages && s != S::snippets)
            out.append(key);
    }
    return out;
}

QSet<QString> decodeHidden(QStringView stored) {
    const QStringList lines = storedLines(stored);
    return QSet<QString>(lines.begin(), lines.end());
}

QString encodeHidden(const QSet<QString>& hidden) {
    QStringList keys(hidden.begin(), hidden.end());
    keys.sort();
    return keys.join(u'\n');
}

QSet<QString> togglingHidden(const QString& key, QSet<QString> hidden) {
    if (!hidden.remove(key))
        hidden.insert(key);
    return hidden;
}

} // namespace CommandBarPreferences
