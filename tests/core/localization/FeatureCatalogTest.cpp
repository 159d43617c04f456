#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextCatalogs.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTextStream>
#include <gtest/gtest.h>

#include <map>

void PrintTo(const QString& text, std::ostream* out);

namespace {

std::string id(AppLanguage language) { return AppLanguageSupport::rawValue(language).toStdString(); }

// Every catalog but the central record, which has checks of its own.
QList<TextCatalogs::CatalogTexts> featureCatalogs() {
    QList<TextCatalogs::CatalogTexts> catalogs;
    for (const TextCatalogs::CatalogTexts& catalog : TextCatalogs::all()) {
        if (qstrcmp(catalog.folder, "strings") != 0)
            catalogs.append(catalog);
    }
    return catalogs;
}

const TextCatalogs::CatalogTexts* catalog(const QString& folder) {
    for (const TextCatalogs::CatalogTexts& c : TextCatalogs::all()) {
        if (QLatin1String(c.folder) == folder)
            return &c;
    }
    return nullptr;
}

std::optional<std::size_t> fieldIndex(const TextCatalogs::CatalogTexts& c, const QString& name) {
    for (std::size_t i = 0; i < c.fieldCount; ++i) {
        if (QLatin1String(c.fieldName(i)) == name)
            return i;
    }
    return std::nullopt;
}

std::string where(const TextCatalogs::CatalogTexts& c, AppLanguage language, std::size_t index) {
    return std::string(c.folder) + " " + c.fieldName(index) + " " + id(language);
}

// The checked-in texts whose wording is fixed: (folder, field, language, text), in file order.
struct FixedTexts {
    QList<QJsonArray> rows;
    QSet<QString> sameAsEnglish; // "folder/field/language" fixed to read as the English text
};

const FixedTexts& fixedTexts() {
    static const FixedTexts texts = [] {
        FixedTexts out;
        QFile file(QStringLiteral(QUORVELLE_FIXED_CATALOG_TEXTS));
        if (!file.open(QIODevice::ReadOnly))
            return out;
        const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue& row : root.value(QLatin1String("texts")).toArray())
            out.rows.append(row.toArray());
        for (const QJsonValue& value : root.value(QLatin1String("sameAsEnglish")).toArray()) {
            const QJsonArray row = value.toArray();
            out.sameAsEnglish.insert(row.at(0).toString() + u'/' + row.at(1).toString() + u'/' + row.at(2).toString());
        }
        return out;
    }();
    return texts;
}

// A checked-in file under data/texts.
QString textsFile(const QString& relative) { return QStringLiteral(QUORVELLE_TEXTS_DIR "/") + relative; }

QString fieldKey(const QString& folder, const QString& field) { return folder + u'.' + field; }

// One wording decision of a language: where `appliesTo` says, the given texts' `term` reads `here`.
struct GlossaryRow {
    QString term;
    QString here;
    QStringList appliesTo; // "*", catalog folders and "folder.field"s

    bool covers(const QString& folder, const QString& field) const {
        return appliesTo == QStringList{QStringLiteral("*")} || appliesTo.contains(folder) ||
               appliesTo.contains(fieldKey(folder, field));
    }
};

const QLatin1String glossaryHeader("term\there\tapplies to");

// The glossary of a language (data/texts/glossary/<language>.tsv); empty when it has none. A row
// that is not three columns comes back with an empty term, for the format check to name.
QList<GlossaryRow> glossary(AppLanguage language) {
    QFile file(textsFile(QStringLiteral("glossary/%1.tsv").arg(AppLanguageSupport::rawValue(language))));
    QList<GlossaryRow> rows;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList columns = in.readLine().split(u'\t');
        if (columns.size() != 3)
            rows.append(GlossaryRow{});
        else
            rows.append({columns[0], columns[1], columns[2].split(u',')});
    }
    return rows;
}

// "folder.field" entries of data/texts/glossary/<language>.same-as-english ("#" starts a comment).
QSet<QString> allowedSameAsEnglish(AppLanguage language) {
    QFile file(textsFile(QStringLiteral("glossary/%1.same-as-english").arg(AppLanguageSupport::rawValue(language))));
    QSet<QString> entries;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().section(u'#', 0, 0).trimmed();
        if (!line.isEmpty())
            entries.insert(line);
    }
    return entries;
}

// A row of either table of given texts, seen alike: the central table's rows have no folder.
struct GivenText {
    QString folder;
    QString field;
    QString language;
    QString given;
    QString here; // the catalog's wording where the glossary changed the given text, else `given`
    QString term; // the glossary row that changed it, else empty
    qsizetype columns;
};

QList<GivenText> givenTexts() {
    QList<GivenText> texts;
    QFile central(QStringLiteral(QUORVELLE_FIXED_TEXTS));
    if (central.open(QIODevice::ReadOnly)) {
        for (const QJsonValue& value : QJsonDocument::fromJson(central.readAll()).object().value(QLatin1String("texts")).toArray()) {
            const QJsonArray row = value.toArray();
            const bool changed = row.size() > 3;
            texts.append({QStringLiteral("strings"), row.at(0).toString(), row.at(1).toString(), row.at(2).toString(),
                          row.at(changed ? 3 : 2).toString(), row.at(4).toString(), row.size() + 1});
        }
    }
    for (const QJsonArray& row : fixedTexts().rows) {
        const bool changed = row.size() > 4;
        texts.append({row.at(0).toString(), row.at(1).toString(), row.at(2).toString(), row.at(3).toString(),
                      row.at(changed ? 4 : 3).toString(), row.at(5).toString(), row.size()});
    }
    return texts;
}

// The languages written in full besides English and Brazilian Portuguese, with the letters their
// texts cannot do without. Each is checked once its central record's file exists, which it gets
// when it is complete.
struct NewLanguage {
    AppLanguage language;
    QString letters;
};
const NewLanguage newLanguages[] = {
    {AppLanguage::de, QStringLiteral("äöüß")},
    {AppLanguage::fr, QStringLiteral("éèç")},
    {AppLanguage::es, QStringLiteral("ñá")},
};

bool present(AppLanguage language) {
    return QFile::exists(textsFile(QStringLiteral("strings/%1.json").arg(AppLanguageSupport::rawValue(language))));
}

// Argument position -> kind, as the filler reads the placeholders.
std::map<int, QChar> signature(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(%(?:(\d+)\$)?(@|l{0,2}[di]|(?:\.\d+)?f)|%%)"));
    std::map<int, QChar> kinds;
    int next = 0;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        if (match.captured() == QLatin1String("%%"))
            continue;
        const int position = match.captured(1).isEmpty() ? ++next : match.captured(1).toInt();
        kinds[position] = match.captured(2).back();
    }
    return kinds;
}

bool holdsPlaceholder(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(%(?:\d+\$)?(?:@|l{0,2}[di]|(?:\.\d+)?f)|%%)"));
    return pattern.match(text).hasMatch();
}

QStringList percentTokens(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(%#*[a-z]*)"));
    QStringList tokens;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        tokens.append(match.captured());
    return tokens;
}

} // namespace

TEST(FeatureCatalogs, EveryRecordHasItsFieldsInDeclarationOrder) {
    // Field counts of the records; backup holds three texts of ours after its eleven, feedback one
    // after its twenty-nine.
    const std::map<QString, std::size_t> counts = {
        {"feature-hub", 113}, {"fan-control", 43}, {"app-updates", 40}, {"feedback", 32},
        {"general-settings", 19}, {"appearance", 5}, {"keep-awake-automation", 19}, {"keep-awake-display-sleep", 2},
        {"bluetooth-sleep", 7}, {"backup", 14}, {"permission-guide", 10}, {"notch-tour", 2},
        {"settings-pages", 10}, {"settings-categories", 6}, {"settings-navigation", 3}, {"notch", 72},
        {"notch-editor", 59}, {"notch-agents", 75}, {"notch-activities", 26}, {"notch-calendar", 24},
        {"notch-files", 16}, {"notch-music-extras", 38}, {"notch-notifications", 10}, {"notch-gestures", 3},
        {"mixer", 10}, {"alert-sounds", 14}, {"scratchpad", 32}, {"screenshot", 181},
        {"image-converter", 57}, {"recent-captures", 8}, {"wallpaper", 23}, {"recorder", 135},
        {"recorder-share", 9}, {"recorder-export", 4}, {"clipboard", 58}, {"clipboard-ignored-apps", 4},
        {"finder-rename", 6}, {"shelf-promise-delivery", 5}, {"command-bar", 165}, {"radial-menu", 99},
        {"snippets", 65}, {"quick-toggles", 25}, {"camera-preview", 9}, {"window-layout", 86},
        {"window-directional", 2}, {"brightness", 31}, {"super-key", 21}, {"mouse-buttons", 32},
        {"mouse-click-debounce", 5}, {"mouse-exceptions", 11}, {"pointer-display", 2}, {"quit-protection", 32},
        {"switcher-app-rules", 8}, {"window-layout-ignored-apps", 5}, {"window-maximizer-exclusions", 4},
        {"window-preview-exclusions", 5}, {"shortcut-settings", 3}, {"monitor-alerts", 32},
        {"whatsapp-downloads", 40}, {"whatsapp-organizer", 30}, {"kill-process", 30}, {"port-manager", 17},
        {"menu-bar-appearance", 10}, {"battery-time", 3}, {"disk-exclusions", 6}, {"disk-image-installer", 20},
        {"connected-devices", 7}, {"settings-store", 2},
    };
    std::size_t fields = 0;
    for (const TextCatalogs::CatalogTexts& c : featureCatalogs()) {
        const auto expected = counts.find(QLatin1String(c.folder));
        ASSERT_NE(expected, counts.end()) << c.folder;
        EXPECT_EQ(c.fieldCount, expected->second) << c.folder;
        fields += c.fieldCount;
    }
    EXPECT_EQ(featureCatalogs().size(), qsizetype(counts.size()));
    // 66 records with 1,977 fields; the alert-sound names, the settings store's two texts, the
    // backup's three of ours, feedback's three and the port manager's two come besides.
    EXPECT_EQ(fields, 1977u + 14u + 2u + 3u + 3u + 2u);

    // The English rows of the fixed texts stand in declaration order; three English texts are ours to
    // word (the host of the lyrics service and two example addresses) and have no row.
    QHash<QString, QStringList> englishOrder;
    for (const QJsonArray& row : fixedTexts().rows) {
        if (row.at(2).toString() == QLatin1String("en-US"))
            englishOrder[row.at(0).toString()].append(row.at(1).toString());
    }
    EXPECT_EQ(englishOrder.size(), 67);
    qsizetype rows = 0;
    for (auto it = englishOrder.cbegin(); it != englishOrder.cend(); ++it) {
        const TextCatalogs::CatalogTexts* c = catalog(it.key());
        ASSERT_TRUE(c) << it.key().toStdString();
        std::size_t next = 0;
        for (const QString& name : it.value()) {
            const std::optional<std::size_t> index = fieldIndex(*c, name);
            ASSERT_TRUE(index && *index >= next) << c->folder << " " << name.toStdString();
            next = *index + 1;
        }
        rows += it.value().size();
    }
    EXPECT_EQ(rows, qsizetype(1977 + 14 - 3));
}

TEST(FeatureCatalogs, TextsAreWordedAndTypesetAsShown) {
    static const QRegularExpression placeholderWording(
        QStringLiteral(R"(\b(TODO|TBD|FIXME|XXX|[Ll]orem|[Pp]laceholder text|[Tt]ranslate me)\b)"));
    for (const TextCatalogs::CatalogTexts& c : featureCatalogs()) {
        for (AppLanguage language : AppLanguageSupport::allCases) {
            for (std::size_t i = 0; i < c.fieldCount; ++i) {
                const QString text = c.translation(language, i);
                if (text.isNull())
                    continue;
                const std::string at = where(c, language, i);
                EXPECT_FALSE(text.isEmpty()) << at;
                EXPECT_EQ(text, text.trimmed()) << at;
                // The alert sounds' fields are the system's names for them, and one name is its own.
                if (qstrcmp(c.folder, "alert-sounds") != 0) {
                    EXPECT_NE(text, QLatin1String(c.fieldName(i))) << at;
                }
                EXPECT_FALSE(placeholderWording.match(text).hasMatch()) << at;
                // "(...)" stands for a time zone in the snippet syntax; an ellipsis is one character.
                EXPECT_FALSE(QString(text).remove(QLatin1String("(...)")).contains(QLatin1String("..."))) << at;
                EXPECT_FALSE(text.contains(u'\n')) << at;
                EXPECT_FALSE(text.contains(u'\'')) << at << ": an ASCII apostrophe";
                EXPECT_FALSE(text.contains(u'"')) << at << ": an ASCII quotation mark";
            }
        }
    }
}

TEST(FeatureCatalogs, FormatTextsTakeTheEnglishArgumentsInEveryLanguage) {
    for (const TextCatalogs::CatalogTexts& c : featureCatalogs()) {
        for (std::size_t i = 0; i < c.fieldCount; ++i) {
            const QString english = c.translation(AppLanguage::enUS, i);
            if (!c.isVerbatim(i)) {
                EXPECT_EQ(c.isFormat(i), !signature(english).empty()) << c.folder << " " << c.fieldName(i);
            }
            for (AppLanguage language : AppLanguageSupport::allCases) {
                const QString text = c.translation(language, i);
                if (text.isNull())
                    continue;
                const std::string at = where(c, language, i);
                if (c.isFormat(i)) {
                    EXPECT_EQ(signature(text), signature(english)) << at;
                } else if (c.isVerbatim(i)) {
                    EXPECT_EQ(percentTokens(text), percentTokens(english)) << at << ": the pattern tokens";
                } else {
                    EXPECT_FALSE(holdsPlaceholder(text)) << at;
                }
            }
        }
    }
}

// Every text whose wording is fixed stands unchanged, and a translation reads as its English text
// only where that is fixed too.
TEST(FeatureCatalogs, FixedTextsStandUnchangedAndNothingElseCopiesTheEnglish) {
    const FixedTexts& fixed = fixedTexts();
    ASSERT_GT(fixed.rows.size(), 7000);
    QSet<QString> fixedKeys;
    for (const QJsonArray& row : fixed.rows) {
        const TextCatalogs::CatalogTexts* c = catalog(row.at(0).toString());
        ASSERT_TRUE(c) << row.at(0).toString().toStdString();
        const std::optional<std::size_t> index = fieldIndex(*c, row.at(1).toString());
        ASSERT_TRUE(index) << c->folder << " " << row.at(1).toString().toStdString();
        const std::optional<AppLanguage> language = AppLanguageSupport::fromRaw(row.at(2).toString());
        ASSERT_TRUE(language) << row.at(2).toString().toStdString();
        // A fifth element is the text's wording on this system (the glossary row is checked with
        // the glossaries).
        const QString expected = row.at(row.size() > 4 ? 4 : 3).toString();
        EXPECT_EQ(c->translation(*language, *index), expected) << where(*c, *language, *index);
        if (c->hasLanguage(*language)) {
            EXPECT_EQ(c->text(*language, *index), expected) << where(*c, *language, *index);
        }
        fixedKeys.insert(row.at(0).toString() + u'/' + row.at(1).toString() + u'/' + row.at(2).toString());
    }
    for (const TextCatalogs::CatalogTexts& c : featureCatalogs()) {
        for (AppLanguage language : AppLanguageSupport::allCases) {
            if (language == AppLanguage::enUS)
                continue;
            for (std::size_t i = 0; i < c.fieldCount; ++i) {
                const QString text = c.translation(language, i);
                if (text.isNull() || text != c.translation(AppLanguage::enUS, i))
                    continue;
                const QString key = QLatin1String(c.folder) + u'/' + QLatin1String(c.fieldName(i)) + u'/' +
                                    AppLanguageSupport::rawValue(language);
                EXPECT_TRUE(fixedKeys.contains(key) || fixed.sameAsEnglish.contains(key) ||
                            allowedSameAsEnglish(language).contains(fieldKey(QLatin1String(c.folder), QLatin1String(c.fieldName(i)))))
                    << where(c, language, i) << " reads as the English text: " << text.toStdString();
            }
        }
    }
}

TEST(FeatureCatalogs, EachLanguageIsWrittenInItsScript) {
    // Characters that only one of the two Chinese scripts uses.
    const QString simplifiedOnly = QStringLiteral("这个们时开关设应录数选择显错误网络图统键钮击览载动为将无从该项档资讯点态启闭线视频声单体");
    const QString traditionalOnly = QStringLiteral("這個們時開關設應錄數選擇顯錯誤網絡圖統鍵鈕擊覽載動為將無從該項檔資訊點態啟閉線視頻聲單體");
    auto scriptCount = [](const QString& text, std::initializer_list<QChar::Script> scripts) {
        int count = 0;
        for (QChar c : text) {
            for (QChar::Script script : scripts)
                count += c.script() == script;
        }
        return count;
    };
    auto onlyLatin = [](const QString& text) {
        for (QChar c : text) {
            if (c.isLetter() && c.script() != QChar::Script_Latin)
                return false;
        }
        return true;
    };
    const auto cjk = {QChar::Script_Han, QChar::Script_Hiragana, QChar::Script_Katakana, QChar::Script_Hangul};
    for (const TextCatalogs::CatalogTexts& c : featureCatalogs()) {
        for (AppLanguage language : AppLanguageSupport::allCases) {
            for (std::size_t i = 0; i < c.fieldCount; ++i) {
                const QString text = c.translation(language, i);
                if (text.isNull())
                    continue;
                const std::string at = where(c, language, i);
                switch (language) {
                case AppLanguage::ru:
                case AppLanguage::uk:
                    EXPECT_TRUE(onlyLatin(text) || scriptCount(text, {QChar::Script_Cyrillic}) > 0) << at;
                    EXPECT_EQ(scriptCount(text, cjk), 0) << at;
                    for (QChar letter : language == AppLanguage::ru ? QStringLiteral("іїєґІЇЄҐ") : QStringLiteral("ыэъёЫЭЪЁ"))
                        EXPECT_FALSE(text.contains(letter)) << at << ": a letter of the other language";
                    break;
                case AppLanguage::ko:
                    EXPECT_TRUE(onlyLatin(text) || scriptCount(text, {QChar::Script_Hangul}) > 0) << at;
                    EXPECT_EQ(scriptCount(text, {QChar::Script_Hiragana, QChar::Script_Katakana, QChar::Script_Cyrillic}), 0) << at;
                    break;
                case AppLanguage::ja:
                    EXPECT_TRUE(onlyLatin(text) ||
                                scriptCount(text, {QChar::Script_Han, QChar::Script_Hiragana, QChar::Script_Katakana}) > 0)
                        << at;
                    EXPECT_EQ(scriptCount(text, {QChar::Script_Hangul, QChar::Script_Cyrillic}), 0) << at;
                    break;
                case AppLanguage::zhHans:
                case AppLanguage::zhTW:
                case AppLanguage::zhHK: {
                    EXPECT_TRUE(onlyLatin(text) || scriptCount(text, {QChar::Script_Han}) > 0) << at;
                    EXPECT_EQ(scriptCount(text, {QChar::Script_Hiragana, QChar::Script_Katakana, QChar::Script_Hangul,
                                                 QChar::Script_Cyrillic}),
                              0)
                        << at;
                    const QString& foreign = language == AppLanguage::zhHans ? traditionalOnly : simplifiedOnly;
                    for (QChar character : foreign)
                        EXPECT_FALSE(text.contains(character)) << at << ": " << QString(character).toStdString();
                    break;
                }
                default:
                    EXPECT_TRUE(onlyLatin(text)) << at;
                    break;
                }
            }
        }
    }
}

// English, Brazilian Portuguese and French are complete everywhere; the records fixed in all fifteen
// languages are complete in all of them, and a few small records in the languages whose every text
// is fixed; the rest wait for their translations, and with them every other language stays out of
// the pickers.
TEST(FeatureCatalogs, OnlyCompleteLanguagesCanBePicked) {
    const QSet<QString> everyLanguage = {"mixer", "alert-sounds", "scratchpad", "recent-captures", "wallpaper",
                                         "recorder-share", "recorder-export", "clipboard-ignored-apps", "finder-rename",
                                         "shelf-promise-delivery", "quick-toggles", "camera-preview", "appearance"};
    const QHash<QString, QList<AppLanguage>> alsoComplete = {
        {"settings-navigation", {AppLanguage::fr, AppLanguage::zhHans, AppLanguage::zhTW, AppLanguage::zhHK}},
        {"settings-categories", {AppLanguage::ko}},
        {"battery-time", {AppLanguage::zhTW, AppLanguage::zhHK}},
        {"pointer-display", {AppLanguage::zhTW, AppLanguage::zhHK}},
        {"window-directional", {AppLanguage::zhTW, AppLanguage::zhHK}},
        {"shortcut-settings", {AppLanguage::ru, AppLanguage::uk}},
    };
    QList<AppLanguage> selectable = {AppLanguage::enUS, AppLanguage::ptBR};
    for (AppLanguage language : AppLanguageSupport::allCases) {
        for (const NewLanguage& written : newLanguages) {
            if (written.language == language && present(language))
                selectable.append(language);
        }
    }
    for (const TextCatalogs::CatalogTexts& c : featureCatalogs()) {
        for (AppLanguage language : AppLanguageSupport::allCases) {
            const bool expected = selectable.contains(language) || everyLanguage.contains(QLatin1String(c.folder)) ||
                                  alsoComplete.value(QLatin1String(c.folder)).contains(language);
            EXPECT_EQ(c.hasLanguage(language), expected) << c.folder << " " << id(language);
            if (!c.hasLanguage(language)) {
                // An incomplete language shows English.
                for (std::size_t i = 0; i < c.fieldCount; ++i)
                    EXPECT_EQ(c.text(language, i), c.text(AppLanguage::enUS, i)) << where(c, language, i);
            }
        }
    }
    EXPECT_EQ(TextCatalogs::selectableLanguages(), selectable);

    // The mixer is complete in Russian, but the other catalogs are not: Russian cannot be picked.
    platform::SimUserDefaults defaults;
    L10n l10n(defaults, {QStringLiteral("ru-RU")});
    EXPECT_EQ(l10n.language(), AppLanguage::enUS);
    EXPECT_FALSE(l10n.setLanguage(AppLanguage::ru));
    EXPECT_TRUE(l10n.setLanguage(AppLanguage::ptBR));
    EXPECT_EQ(FeatureStrings::mixer(AppLanguage::ru).pin, QStringLiteral("Закрепить сверху"));

    // A complete language is the system's choice for a user whose desktop speaks it.
    for (AppLanguage language : selectable) {
        platform::SimUserDefaults fresh;
        EXPECT_EQ(L10n(fresh, {AppLanguageSupport::rawValue(language)}).language(), language) << id(language);
    }
}

// Hong Kong Chinese keeps one copy of what it words as Taiwan does.
TEST(FeatureCatalogs, HongKongChineseDiffersFromTaiwanExactlyWhereItIsWorded) {
    const std::map<QString, int> differing = {{"mixer", 0},           {"camera-preview", 0}, {"clipboard-ignored-apps", 0},
                                              {"shelf-promise-delivery", 0}, {"scratchpad", 6},  {"recent-captures", 3},
                                              {"wallpaper", 10},      {"recorder-share", 6},  {"recorder-export", 1},
                                              {"finder-rename", 1},   {"quick-toggles", 4}};
    for (const auto& [folder, count] : differing) {
        const TextCatalogs::CatalogTexts* c = catalog(folder);
        ASSERT_TRUE(c);
        int differences = 0;
        for (std::size_t i = 0; i < c->fieldCount; ++i)
            differences += c->text(AppLanguage::zhHK, i) != c->text(AppLanguage::zhTW, i);
        EXPECT_EQ(differences, count) << folder.toStdString();
    }
    // Records worded alike are one record.
    EXPECT_EQ(&MixerFeatureStrings::zhHK(), &MixerFeatureStrings::zhTW());
    EXPECT_EQ(&CameraPreviewFeatureStrings::zhHK(), &CameraPreviewFeatureStrings::zhTW());
    // Where both are written so far, the incomplete records agree outside the fields worded apart.
    EXPECT_EQ(FeatureHubStrings::translated(AppLanguage::zhHK).groupMonitor, QStringLiteral("系統監察器"));
    EXPECT_EQ(FeatureHubStrings::translated(AppLanguage::zhTW).groupMonitor, QStringLiteral("系統監視器"));
    EXPECT_EQ(SettingsNavigationStrings::translated(AppLanguage::zhHK).back, QStringLiteral("上一頁"));
}

TEST(FeatureCatalogs, TheLyricsHintNamesTheHostItSendsTo) {
    const QString hint = FeatureStrings::notchMusicExtras(AppLanguage::enUS).onlineHint;
    EXPECT_TRUE(hint.startsWith(QLatin1String("While lyrics are open, send the song title, artist, album and duration to ")));
    EXPECT_TRUE(hint.endsWith(QLatin1String(". Imported lyrics stay on this computer.")));
    for (AppLanguage language : TextCatalogs::selectableLanguages())
        EXPECT_TRUE(FeatureStrings::notchMusicExtras(language).onlineHint.contains(QLatin1String("lrclib.net"))) << id(language);
}

// Each language's glossary: a header, then rows of three columns whose places exist.
TEST(Glossaries, RowsNameATermItsWordingAndPlacesThatExist) {
    const QStringList files = QDir(textsFile(QStringLiteral("glossary"))).entryList({QStringLiteral("*.tsv")});
    EXPECT_TRUE(files.contains(QStringLiteral("en-US.tsv")) && files.contains(QStringLiteral("pt-BR.tsv")));
    for (const QString& name : files) {
        const std::optional<AppLanguage> language = AppLanguageSupport::fromRaw(name.chopped(4));
        ASSERT_TRUE(language) << name.toStdString();
        QFile file(textsFile(QStringLiteral("glossary/") + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        EXPECT_EQ(QString::fromUtf8(file.readLine()).chopped(1), glossaryHeader) << name.toStdString();
        for (const GlossaryRow& row : glossary(*language)) {
            const std::string at = name.toStdString() + ": " + row.term.toStdString();
            EXPECT_FALSE(row.term.isEmpty() || row.here.isEmpty()) << at;
            EXPECT_NE(row.term, row.here) << at;
            if (row.appliesTo == QStringList{QStringLiteral("*")})
                continue;
            for (const QString& place : row.appliesTo) {
                const TextCatalogs::CatalogTexts* c = catalog(place.section(u'.', 0, 0));
                EXPECT_TRUE(c && (!place.contains(u'.') || fieldIndex(*c, place.section(u'.', 1))))
                    << at << " applies to " << place.toStdString();
            }
        }
    }
}

// A given text reads differently only where a glossary row of its language says so: the row
// applies to the text, its term stands in the given text and its wording in the catalog's.
TEST(Glossaries, EveryChangedGivenTextNamesTheRowThatChangedIt) {
    qsizetype changed = 0;
    QHash<QString, QList<GlossaryRow>> glossaries;
    for (const GivenText& text : givenTexts()) {
        const std::string at = text.folder.toStdString() + " " + text.field.toStdString() + " " + text.language.toStdString();
        ASSERT_TRUE(text.columns == 4 || text.columns == 6) << at;
        if (text.columns == 4)
            continue;
        ++changed;
        EXPECT_NE(text.here, text.given) << at;
        if (!glossaries.contains(text.language))
            glossaries.insert(text.language, glossary(*AppLanguageSupport::fromRaw(text.language)));
        bool named = false;
        for (const GlossaryRow& row : glossaries.value(text.language)) {
            named = named || (row.term == text.term && row.covers(text.folder, text.field) &&
                              text.given.contains(row.term) && text.here.contains(row.here, Qt::CaseInsensitive));
        }
        EXPECT_TRUE(named) << at << ": no glossary row " << text.term.toStdString() << " changes it";
    }
    EXPECT_GT(changed, 0);
}

// English, Brazilian Portuguese and every given text of every language with a glossary name
// nothing of the Mac: no source term of the language's glossary and no Mac key symbol. Terms that
// are also plain words or names of things this system has (a terminal, a space key) are left to
// the rows themselves.
TEST(Glossaries, NoShownTextNamesTheMacItsSystemOrItsKeys) {
    const QSet<QString> alsoPlainWords = {"Command", "Option", "Control", "Opzione", "Controllo", "Terminal",
                                          "Space",   "Spaces", "空间",    "空間",     "スペース",  "Musik"};
    QHash<QString, QList<QRegularExpression>> termsOf;
    auto terms = [&](AppLanguage language) -> const QList<QRegularExpression>& {
        const QString key = AppLanguageSupport::rawValue(language);
        if (!termsOf.contains(key)) {
            const QList<GlossaryRow> rows = glossary(language);
            QList<QRegularExpression> patterns;
            // A language is held to this once its wording is recorded in a glossary.
            if (!rows.isEmpty()) {
                for (const QString& symbol : {QStringLiteral("⌘"), QStringLiteral("⌥"), QStringLiteral("⌃")})
                    patterns.append(QRegularExpression(QRegularExpression::escape(symbol)));
            }
            for (const GlossaryRow& row : rows) {
                if (!alsoPlainWords.contains(row.term))
                    patterns.append(QRegularExpression(QStringLiteral("(?<![A-Za-z])") + QRegularExpression::escape(row.term)));
            }
            termsOf.insert(key, patterns);
        }
        return termsOf[key];
    };
    auto check = [&](AppLanguage language, const QString& text, const std::string& at) {
        for (const QRegularExpression& term : terms(language))
            EXPECT_FALSE(term.match(text).hasMatch()) << at << " names " << term.pattern().toStdString() << ": " << text.toStdString();
    };
    for (const TextCatalogs::CatalogTexts& c : TextCatalogs::all()) {
        for (AppLanguage language : {AppLanguage::enUS, AppLanguage::ptBR}) {
            for (std::size_t i = 0; i < c.fieldCount; ++i)
                check(language, c.translation(language, i), where(c, language, i));
        }
    }
    for (const GivenText& text : givenTexts()) {
        const TextCatalogs::CatalogTexts* c = catalog(text.folder);
        ASSERT_TRUE(c) << text.folder.toStdString();
        const std::optional<std::size_t> index = fieldIndex(*c, text.field);
        const std::optional<AppLanguage> language = AppLanguageSupport::fromRaw(text.language);
        ASSERT_TRUE(index && language) << text.field.toStdString() << " " << text.language.toStdString();
        check(*language, c->translation(*language, *index), where(*c, *language, *index));
    }
}

// German, French and Spanish in full, each once its central record's file exists: every text of
// every catalog, the English placeholders in every format text, nothing left in English but what
// the language's list allows, and the language's own letters.
TEST(NewLanguages, AreCompleteOncePresent) {
    QSet<QString> givenKeys;
    for (const GivenText& text : givenTexts())
        givenKeys.insert(fieldKey(text.folder, text.field) + u'/' + text.language);
    for (const NewLanguage& written : newLanguages) {
        const AppLanguage language = written.language;
        if (!present(language))
            continue;
        const QSet<QString> allowed = allowedSameAsEnglish(language);
        QSet<QString> sameAsEnglish;
        std::size_t texts = 0;
        QString everything;
        for (const TextCatalogs::CatalogTexts& c : TextCatalogs::all()) {
            EXPECT_TRUE(c.hasLanguage(language)) << c.folder << " " << id(language);
            for (std::size_t i = 0; i < c.fieldCount; ++i) {
                const QString text = c.translation(language, i);
                const QString english = c.translation(AppLanguage::enUS, i);
                const std::string at = where(c, language, i);
                EXPECT_FALSE(text.isEmpty()) << at;
                texts += !text.isEmpty();
                everything += text;
                if (c.isFormat(i)) {
                    EXPECT_EQ(signature(text), signature(english)) << at;
                } else if (!c.isVerbatim(i)) {
                    EXPECT_FALSE(holdsPlaceholder(text)) << at;
                }
                const QString key = fieldKey(QLatin1String(c.folder), QLatin1String(c.fieldName(i)));
                if (text == english) {
                    sameAsEnglish.insert(key);
                    EXPECT_TRUE(allowed.contains(key) || givenKeys.contains(key + u'/' + AppLanguageSupport::rawValue(language)))
                        << at << " reads as the English text: " << text.toStdString();
                }
            }
        }
        // 3,040 texts, and two of ours each for the port manager, the feedback form and keep
        // awake's refused start.
        EXPECT_EQ(texts, 3040u + 6u) << id(language);
        // The list stays true: each entry still reads as the English text.
        for (const QString& key : allowed)
            EXPECT_TRUE(sameAsEnglish.contains(key)) << id(language) << " " << key.toStdString() << " is listed but translated";
        for (QChar letter : written.letters)
            EXPECT_TRUE(everything.contains(letter)) << id(language) << " never writes " << QString(letter).toStdString();
    }
}
