#include "core/text/SearchFolding.h"

#include <gtest/gtest.h>

namespace {

struct FoldCase {
    const char16_t* text;
    const char16_t* folded;
};

} // namespace

TEST(SearchFolding, CaseAccentsAndWidthMakeNoDifference) {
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
    };
    for (const FoldCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(SearchFolding::folded(text), QString::fromUtf16(c.folded)) << text.toStdString();
    }
}

TEST(SearchFolding, ContainsComparesFoldedForms) {
    EXPECT_TRUE(SearchFolding::contains(u"Apparence sombre", u"SOMBRE"));
    EXPECT_TRUE(SearchFolding::contains(u"Économie d’énergie", u"economie"));
    EXPECT_TRUE(SearchFolding::contains(u"anything", u""));
    EXPECT_FALSE(SearchFolding::contains(u"Dock", u"docks"));
}
