#include "core/text/SearchFolding.h"

#include <gtest/gtest.h>

namespace {

struct FoldCase {
    const char16_t* text;
    const char16_t* folded;
};

void expectAll(const FoldCase* begin, const FoldCase* end, QString (*fold)(QStringView)) {
    for (const FoldCase* c = begin; c != end; ++c) {
        const QString text = QString::fromUtf16(c->text);
        EXPECT_EQ(fold(text), QString::fromUtf16(c->folded)) << text.toStdString();
    }
}

} // namespace

TEST(SearchFolding, CaseAccentsWidthAndInvisiblesMakeNoDifference) {
    const FoldCase cases[] = {
        {u"Dark", u"dark"},
        {u"DARK MODE", u"dark mode"},
        {u"Café", u"cafe"},
        {u"Cafe\u0301", u"cafe"},                        // an accent typed as a combining mark
        {u"Ａｐｐｅａｒａｎｃｅ", u"appearance"},        // full-width letters
        {u"ﾃﾞｨｽﾌﾟﾚｲ", u"ティスフレイ"},                   // half-width katakana, voicing marks dropped
        {u"Ação rápida", u"acao rapida"},
        {u"Ünïcödé", u"unicode"},
        {u"  Keep  awake ", u"  keep  awake "},          // white space stays for the caller to trim
        {u"⌘Q", u"⌘q"},
        {u"Mouse & Trackpad", u"mouse & trackpad"},
        {u"Straße", u"strasse"},                         // full case folding, not one letter for one
        {u"İstanbul", u"istanbul"},                      // the dotted capital I loses its dot mark
        {u"Wi\u200BFi", u"wifi"},                        // zero-width space
        {u"Blue\u00ADtooth", u"bluetooth"},              // soft hyphen
        {u"\u200Eright\u200F", u"right"},                // direction marks
        {u"한국어", u"한국어"},                           // syllables decomposed for the marks come back whole
        {u"👩\u200D💻 Dev", u"👩💻 dev"},                 // the joiner of an emoji sequence goes too
    };
    expectAll(std::begin(cases), std::end(cases), &SearchFolding::folded);
}

TEST(SearchFolding, NormalizedFormCollapsesWhiteSpace) {
    const FoldCase cases[] = {
        {u"  Keep \t awake\n", u"keep awake"},
        {u"Ｗｉ\u200B－Ｆｉ\u3000ＮＥＴ", u"wi-fi net"},   // the ideographic space is a space
        {u"Ｆｕｌｌ  Wídth\tand ZW\u200DJ ", u"full width and zwj"},
        {u"\t \n", u""},
        {u"", u""},
        {u"a\u00A0b\u2028c", u"a b c"},                  // no-break space and line separator
    };
    expectAll(std::begin(cases), std::end(cases), &SearchFolding::normalized);
}

TEST(SearchFolding, ContainsComparesFoldedForms) {
    EXPECT_TRUE(SearchFolding::contains(u"Apparence sombre", u"SOMBRE"));
    EXPECT_TRUE(SearchFolding::contains(u"Économie d’énergie", u"economie"));
    EXPECT_TRUE(SearchFolding::contains(u"Große Schrift", u"GROSSE"));
    EXPECT_TRUE(SearchFolding::contains(u"anything", u""));
    EXPECT_FALSE(SearchFolding::contains(u"Dock", u"docks"));
}

TEST(SearchFolding, CountsUserPerceivedCharacters) {
    const struct {
        const char16_t* text;
        qsizetype count;
    } cases[] = {
        {u"", 0},
        {u"abc", 3},
        {u"a\r\nb", 3},          // CR LF is one character
        {u"e\u0301te", 3},        // a letter with its combining mark
        {u"👍🏽x", 2},            // an emoji with its skin tone
        {u"🇵🇹🇧🇷", 2},            // two flags
        {u"👩\u200D💻", 1},        // a joined emoji sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchFolding::clusterCount(QString::fromUtf16(c.text)), c.count)
            << QString::fromUtf16(c.text).toStdString();
    const QList<qsizetype> starts = SearchFolding::clusterStarts(u"e\u0301x");
    EXPECT_EQ(starts, (QList<qsizetype>{0, 2, 3}));
}
