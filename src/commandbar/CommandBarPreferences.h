#pragma once

#include "platform/core/Geometry.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <optional>

// Where the bar's rows come from. The order is also the order in which row-id prefixes are tried.
enum class CommandBarSource {
    actions,
    apps,
    menus,
    windows,
    quitApps,
    uninstallApps,
    settingsPages,
    macSettings,
    snippets,
    clipboard,
    emoji,
    folders,
    answers,
    calculator,
    selection,
    links,
    files,
    killProcess,
};

struct CommandBarSourceInfo {
    CommandBarSource source;
    QStringView identifier;
    // Empty for the two sources no row id resolves to.
    QStringView idPrefix;
    QStringView symbolName;
    int rankBias;
    bool acceptsAlias;
    bool acceptsPin;
};

// The skin tone emoji are shown in by default; the raw values are stored.
enum class CommandBarSkinTone { none, light, mediumLight, medium, mediumDark, dark };

// The bar's settings values turned into typed values and back, and the per-source rules the
// ranking and the row actions ask. Pure functions; the caller reads and writes the store.
namespace CommandBarPreferences {

const std::array<CommandBarSourceInfo, 18>& sources();
const CommandBarSourceInfo& info(CommandBarSource source);
std::optional<CommandBarSource> sourceNamed(QStringView identifier);

inline constexpr QStringView emojiBrowserRowID = u"emoji.browse";
inline constexpr QStringView killProcessBrowserRowID = u"kill.browse";
// Added to a pinned row's boost.
inline constexpr int pinTieBreak = 60;
inline constexpr int aliasLengthLimit = 60;
inline constexpr int pinLimit = 30;

QSet<CommandBarSource> disabledSources(QStringView stored);
QString storageValue(const QSet<CommandBarSource>& disabled);
bool isEnabled(CommandBarSource source, QStringView disabledRaw);
// The first source whose prefix begins the id; anything else is an action.
CommandBarSource source(QStringView rowID);
int rankBias(CommandBarSource source);

QString emojiRowID(QStringView identity);
std::optional<QString> emojiIdentity(QStringView rowID);
CommandBarSkinTone skinTone(QStringView stored);
QString skinToneValue(CommandBarSkinTone tone);

// The user's offset of the bar from its default place: two whole numbers, "-120,35".
platform::Size decodePositionOffset(QStringView stored);
QString encodePositionOffset(platform::Size offset);
// The bar's origin in `frame` (y up): centred, its top at 72 % of the frame's height, moved by the
// offset and kept 16 points inside every edge (the left and bottom one when it is too large).
platform::Point clampedPanelOrigin(platform::Size size, const platform::Rect& frame, platform::Size offset);

// How an alias meets a query; the value is the weight of the hit.
enum class AliasHit { exact = 2400, prefix = 1100 };

// A stored JSON object whose values are all texts; nothing when the text is anything else.
std::optional<QMap<QString, QString>> decodeTextObject(const std::optional<QString>& stored);
std::optional<QString> encodeTextObject(const QMap<QString, QString>& object);

QMap<QString, QString> decodeAliases(const std::optional<QString>& stored);
std::optional<QString> encodeAliases(const QMap<QString, QString>& aliases);
bool acceptsAlias(QStringView rowID);
QMap<QString, QString> settingAlias(QStringView alias, const QString& key, QMap<QString, QString> aliases);
std::optional<AliasHit> aliasHit(QStringView alias, QStringView query);
std::optional<AliasHit> aliasHitNormalized(QStringView alias, QStringView normalizedQuery);
bool aliasMatches(QStringView alias, QStringView query);
// Another row whose alias shares a word with `alias`.
std::optional<QString> rowUsingAlias(QStringView alias, const QMap<QString, QString>& aliases,
                                     const QString& excluding);

QStringList decodePins(QStringView stored);
QString encodePins(const QStringList& pins);
bool acceptsPin(QStringView rowID);
QStringList togglingPin(const QString& key, QStringList pins);
QStringList leadingPins(const QStringList& pins, const QSet<QString>& available);
QStringList listedPins(const QStringList& pins, const QSet<QString>& present);

QSet<QString> decodeHidden(QStringView stored);
QString encodeHidden(const QSet<QString>& hidden);
QSet<QString> togglingHidden(const QString& key, QSet<QString> hidden);

} // namespace CommandBarPreferences
