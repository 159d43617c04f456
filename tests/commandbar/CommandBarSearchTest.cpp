#include "commandbar/CommandBarSearch.h"
#include "commandbar/CommandBarText.h"

#include <gtest/gtest.h>

namespace {

CommandBarEntry::Fields rowFields(const QString& id) {
    CommandBarEntry::Fields f;
    f.id = id;
    f.title = u"Volume"_qs;
    f.keywords = u"sound level"_qs;
    f.icon = CommandBarEntry::Icon::symbol(u"speaker.wave.2"_qs);
    f.countsUsage = true;
    return f;
}

QSet<int> offsets(std::initializer_list<int> list) { return QSet<int>(list.begin(), list.end()); }

} // namespace

TEST(CommandBarEntry, StableKeyAndPrompting) {
    int runs = 0;
    CommandBarEntry::Fields f = rowFields(u"action.volume"_qs);
    f.run = [&](std::optional<qint64>) { ++runs; };
    const CommandBarEntry plain(f);
    EXPECT_EQ(plain.stableKey, u"action.volume");
    EXPECT_FALSE(plain.needsPrompt());

    f.stableKey = u"app.bundle.org.example"_qs;
    EXPECT_EQ(CommandBarEntry(f).stableKey, u"app.bundle.org.example");

    f.numericRange = CommandBarEntry::NumericRange{0, 100};
    f.numericIsOptional = true;
    EXPECT_FALSE(CommandBarEntry(f).needsPrompt());
    f.numericIsOptional = false;
    EXPECT_TRUE(CommandBarEntry(f).needsPrompt());

    f.numericRange.reset();
    f.trouble = CommandBarEntry::Trouble::needsPermission();
    EXPECT_FALSE(CommandBarEntry(f).needsPrompt());
    f.trouble = CommandBarEntry::Trouble::needsSetup(u"Volume"_qs, SettingsPage::general);
    EXPECT_TRUE(CommandBarEntry(f).needsPrompt());
    f.trouble.reset();
    f.uninstallAppURL = QUrl::fromLocalFile(u"/usr/share/applications/x.desktop"_qs);
    EXPECT_TRUE(CommandBarEntry(f).needsPrompt());

    f.subtitle = u"Sound"_qs;
    const CommandBarEntry copy = CommandBarEntry(f).withSubtitle({});
    EXPECT_TRUE(copy.subtitle.isEmpty());
    EXPECT_EQ(copy.title, u"Volume");
    EXPECT_EQ(copy.keywords, u"sound level");
    EXPECT_TRUE(copy.usesPlateIcon());
    EXPECT_TRUE(copy.countsUsage);
    EXPECT_EQ(copy.uninstallAppURL, f.uninstallAppURL);
    copy.run(std::nullopt);
    EXPECT_EQ(runs, 1);
}

TEST(CommandBarSearch, ScoresWordsAndWholeQuery) {
    const struct {
        const char16_t* title;
        const char16_t* keywords;
        const char16_t* query;
        std::optional<int> score;
    } cases[] = {
        {u"Settings", u"wi-fi network", u"set wifi", 104},       // prefix 80 + subsequence 24, no bonus
        {u"Settings", u"", u"settings", 140 + 1200},              // title equals the query
        {u"Keep Awake", u"", u"keep", 140 + 900},                 // begins
        {u"Open Safari", u"", u"safari", 140 + 700},              // contains
        {u"Dark mode", u"appearance theme", u"theme", 140 + 350}, // keywords contain
        {u"Dark mode", u"", u"ode", 44 + 700},                    // inside a word
        {u"Screenshot", u"", u"scrnsht", 24},                     // subsequence
        {u"Mail", u"", u"mial", 16},                              // neighbours swapped
        {u"Mail", u"", u"mall", 16},                              // one wrong letter
        {u"Mail", u"", u"mai", 80 + 900},
        {u"Cut", u"", u"cat", std::nullopt},                      // one edit needs four letters
        {u"Volume", u"", u"vo 123", std::nullopt},                // digits get no tolerance
        {u"Volume 50", u"", u"vo 50", 80 + 140},
        {u"Volume", u"", u"zq", std::nullopt},                    // two letters: no tolerance at all
        {u"Volume", u"", u"", std::nullopt},
        {u"Volume", u"", u"   ", std::nullopt},
        {u"Ｗｉ\u200B-Ｆｉ", u"", u"WI-FI", 140 + 1200},         // compared folded
        {u"Straße", u"", u"strasse", 140 + 1200},
    };
    for (const auto& c : cases) {
        const QString title = QString::fromUtf16(c.title);
        const QString query = QString::fromUtf16(c.query);
        EXPECT_EQ(CommandBarSearch::score(title, QString::fromUtf16(c.keywords), query), c.score)
            << title.toStdString() << " / " << query.toStdString();
        EXPECT_EQ(CommandBarSearch::matches(title, QString::fromUtf16(c.keywords), query), c.score.has_value());
    }
}

TEST(CommandBarSearch, ToleranceCountsCharactersNotCodeUnits) {
    // An accented letter typed with a combining mark and an emoji are one character each.
    EXPECT_EQ(CommandBarSearch::score(u"Café", u"", u"caef"), 16);
    EXPECT_EQ(CommandBarSearch::score(u"🎵🎶🎸🎹", u"", u"🎶🎵🎸🎹"), 16);
    EXPECT_EQ(CommandBarSearch::score(u"🎵🎶🎸🎹", u"", u"🎵🎸🎹"), 24);
    // Three emoji are three characters: a single wrong one is not forgiven under four.
    EXPECT_EQ(CommandBarSearch::score(u"🎵🎶🎸", u"", u"🎵🎶🎹"), std::nullopt);
}

TEST(CommandBarSearch, RanksByPriorityThenTierThenScoreThenPosition) {
    const QList<CommandBarCandidate> candidates = {
        CommandBarCandidate::folding(10, u"Reopen windows", u"", 0, 0),   // contains
        CommandBarCandidate::folding(11, u"Open", u"", 0, 0),             // equals
        CommandBarCandidate::folding(12, u"Open Safari", u"", 0, 0),      // begins
        CommandBarCandidate::folding(13, u"Files", u"open folder", 0, 0), // keywords
        CommandBarCandidate::folding(14, u"Close", u"", 0, 0),            // no match
        CommandBarCandidate::folding(15, u"Open Mail", u"", 0, 0),        // begins, after 12
        CommandBarCandidate::folding(16, u"Other", u"", 1, 0),            // no match, priority or not
        CommandBarCandidate::folding(17, u"Opener", u"", 2400, 0),        // alias hit
    };
    EXPECT_EQ(CommandBarSearch::rankedIndexes(candidates, u"open"), (QList<int>{17, 11, 12, 15, 10, 13}));
    EXPECT_TRUE(CommandBarSearch::rankedIndexes(candidates, u" \t ").isEmpty());

    // Within a tier the boost decides.
    QList<CommandBarCandidate> boosted = candidates;
    boosted[5].boost = 1;
    EXPECT_EQ(CommandBarSearch::rankedIndexes(boosted, u"open").mid(0, 4), (QList<int>{17, 11, 15, 12}));
}

TEST(CommandBarSearch, HighlightsStayOnTheTitlesCharacters) {
    const struct {
        const char16_t* title;
        const char16_t* query;
        QSet<int> offsets;
    } cases[] = {
        {u"Open Safari", u"saf", offsets({5, 6, 7})},               // the occurrence at a word start
        {u"Reopen", u"open", offsets({2, 3, 4, 5})},                // none at a word start
        {u"Safe Safari", u"saf sa", offsets({0, 1, 2})},
        {u"Ｓａｆａｒｉ", u"saf", offsets({0, 1, 2})},                // full-width title
        {u"Cafe\u0301 Noir", u"noir", offsets({5, 6, 7, 8})},       // a combined accent is one character
        {u"👩\u200D💻 Code", u"code", offsets({2, 3, 4, 5})},      // a joined emoji is one character
        {u"Straße", u"stras", offsets({0, 1, 2, 3, 4})},            // ß stands for its first folded letter
        {u"ﾃﾞｨｽﾌﾟﾚｲ", u"ティ", offsets({0, 1})},                  // a half-width voicing mark joins its letter
        {u"Dock", u"docks", {}},
        {u"", u"a", {}},
        {u"Dock", u"  ", {}},
    };
    for (const auto& c : cases) {
        const QString title = QString::fromUtf16(c.title);
        EXPECT_EQ(CommandBarSearch::highlightOffsets(title, QString::fromUtf16(c.query)), c.offsets)
            << title.toStdString();
    }
}

TEST(CommandBarSearch, VerbsEmojiQueriesAndDuplicates) {
    EXPECT_TRUE(CommandBarSearch::matchesVerb(u"qui", u"Quit %@"));
    EXPECT_TRUE(CommandBarSearch::matchesVerb(u"quitting", u"Quit %@"));
    EXPECT_FALSE(CommandBarSearch::matchesVerb(u"q", u"Quit %@"));
    EXPECT_FALSE(CommandBarSearch::matchesVerb(u"firefox", u"Quit %@"));
    EXPECT_FALSE(CommandBarSearch::matchesVerb(u"quit", u"%@"));

    EXPECT_EQ(CommandBarSearch::emojiQuery(u"  :smile \t"), u"smile"_qs);
    EXPECT_EQ(CommandBarSearch::emojiQuery(u":"), QString());
    EXPECT_EQ(CommandBarSearch::emojiQuery(u"smile"), std::nullopt);

    EXPECT_EQ(CommandBarSearch::firstOccurrences({u"a"_qs, u"b"_qs, u"a"_qs, u"c"_qs, u"b"_qs}), (QList<int>{0, 1, 3}));
}

TEST(CommandBarSearch, ApplicationKeywordsAndPinyin) {
    EXPECT_EQ(CommandBarSearch::pinyinKeywords(u"微信"), u"weixin wx");
    EXPECT_EQ(CommandBarSearch::pinyinKeywords(u"Firefox"), QString());
    EXPECT_EQ(CommandBarSearch::pinyinKeywords(u"设"), u"she s");
    EXPECT_EQ(CommandBarSearch::applicationKeywords(u"微信", u"wechat"_qs, {u"WeChat"_qs}), u"WeChat wechat weixin wx");
    // The name on disk is left out when it folds to the title.
    EXPECT_EQ(CommandBarSearch::applicationKeywords(u"Files", u"files"_qs, {}), QString());
    EXPECT_EQ(CommandBarSearch::applicationKeywords(u"Files", u"nautilus"_qs, {u"Nautilus"_qs}), u"Nautilus nautilus");
}

TEST(CommandBarSearch, TrailingNumbersAndPromptValues) {
    const struct {
        const char16_t* query;
        const char16_t* text;
        std::optional<qint64> number;
    } splits[] = {
        {u"volume 50", u"volume", 50},
        {u"volume  50%", u"volume", 50},
        {u"set  volume 7", u"set volume", 7},
        {u"50", u"50", std::nullopt},
        {u" volume\t", u"volume", std::nullopt},
        {u"volume 12a", u"volume 12a", std::nullopt},
        {u"volume -5", u"volume -5", std::nullopt},
        {u"volume %", u"volume %", std::nullopt},
        {u"volume 99999999999999999999", u"volume 99999999999999999999", std::nullopt},
        {u"volume ٥٠", u"volume ٥٠", std::nullopt},     // digits of another script
    };
    for (const auto& c : splits) {
        const CommandBarNumberSplit expected{QString::fromUtf16(c.text), c.number};
        EXPECT_EQ(CommandBarSearch::splitTrailingNumber(QString::fromUtf16(c.query)), expected)
            << QString::fromUtf16(c.query).toStdString();
    }

    const CommandBarEntry::NumericRange percent{0, 100};
    EXPECT_EQ(CommandBarSearch::argumentValue(u"150", percent), 100);
    EXPECT_EQ(CommandBarSearch::argumentValue(u"12345", percent), std::nullopt);
    EXPECT_EQ(CommandBarSearch::argumentValue(u"  75% ", percent), 75);
    EXPECT_EQ(CommandBarSearch::argumentValue(u"", percent), std::nullopt);
    EXPECT_EQ(CommandBarSearch::argumentValue(u"-5", percent), std::nullopt);
    EXPECT_EQ(CommandBarSearch::argumentValue(u"3", CommandBarEntry::NumericRange{5, 10}), 5);
}

TEST(CommandBarText, MeasuresAndPreview) {
    EXPECT_EQ(CommandBarText::wordCount(u"one\ttwo\n\nthree "), 3);
    EXPECT_EQ(CommandBarText::wordCount(u"   "), 0);
    EXPECT_EQ(CommandBarText::characterCount(u"e\u0301👍🏽"), 2);

    const QString fortyFour(44, u'a');
    EXPECT_EQ(CommandBarText::preview(fortyFour), fortyFour);
    const QString cutAtSpace = QString(43, u'a') + u" b"_qs;
    EXPECT_EQ(CommandBarText::preview(cutAtSpace), QString(43, u'a') + u'\u2026');
    EXPECT_EQ(CommandBarText::preview(u"line one\n\tline two"), u"line one line two");

    EXPECT_TRUE(CommandBarText::changesCase(u"Hello", CommandBarText::CaseChange::upper));
    EXPECT_FALSE(CommandBarText::changesCase(u"HELLO", CommandBarText::CaseChange::upper));
    EXPECT_FALSE(CommandBarText::changesCase(u"Hello World", CommandBarText::CaseChange::capitalized));
    EXPECT_TRUE(CommandBarText::changesCase(u"hello world", CommandBarText::CaseChange::capitalized));
    EXPECT_FALSE(CommandBarText::changesCase(u"123", CommandBarText::CaseChange::lower));
}
