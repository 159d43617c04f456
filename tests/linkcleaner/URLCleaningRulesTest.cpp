#include "linkcleaner/URLCleaning.h"

#include <gtest/gtest.h>

namespace {

using URLCleaning::NameSets;
using URLCleaning::RuleGroup;

QString q(const char* text) { return QString::fromUtf8(text); }

std::optional<QString> some(const char* text) { return q(text); }

} // namespace

TEST(URLCleaningRules, NameListsReadLenientlyAndWriteCanonically) {
    struct Case {
        std::optional<QString> stored;
        std::set<QString> names;
        const char* canonical;
    };
    const std::vector<Case> cases{
        {std::nullopt, {}, ""},
        {some(""), {}, ""},
        {some("Ref, UTM_Foo"), {q("ref"), q("utm_foo")}, "ref, utm_foo"},
        {some("ref\nutm_foo\r\n\r\n  ref  \v aff\faff2\u0085x\u2028y\u2029z"),
         {q("ref"), q("utm_foo"), q("aff"), q("aff2"), q("x"), q("y"), q("z")}, "aff, aff2, ref, utm_foo, x, y, z"},
        {some(" , ,b,,a ,\r"), {q("a"), q("b")}, "a, b"},
        {some("zeta, Zeta, alpha"), {q("alpha"), q("zeta")}, "alpha, zeta"},
    };
    for (const Case& c : cases) {
        const std::set<QString> names = URLCleaning::customParameters(c.stored);
        EXPECT_EQ(names, c.names) << c.stored.value_or(q("<absent>")).toStdString();
        const QString written = URLCleaning::storageValue(names);
        EXPECT_EQ(written, q(c.canonical));
        EXPECT_EQ(URLCleaning::customParameters(written), names) << "parse, write, parse is stable";
    }
}

TEST(URLCleaningRules, TokenListsReadLenientlyAndWriteCanonically) {
    struct Case {
        const char* stored;
        NameSets tokens;
        const char* canonical;
    };
    const std::vector<Case> cases{
        {"", {}, ""},
        {"|utm_*", {{q(""), {q("utm_*")}}}, "|utm_*"},
        {"b.com|Y,b.com|x,|ref", {{q(""), {q("ref")}}, {q("b.com"), {q("x"), q("y")}}}, "|ref,b.com|x,b.com|y"},
        // No bar, an empty name: ignored. A second bar belongs to the name. Lines and blanks as commas.
        {"nobar, a.com|, a.com|p|q\r\nB.COM|Z \n\n", {{q("a.com"), {q("p|q")}}, {q("b.com"), {q("z")}}},
         "a.com|p|q,b.com|z"},
        {" a.com | x ", {{q("a.com "), {q(" x")}}}, "a.com | x"},
    };
    for (const Case& c : cases) {
        const NameSets tokens = URLCleaning::tokens(q(c.stored));
        EXPECT_EQ(tokens, c.tokens) << c.stored;
        const QString written = URLCleaning::storageValue(tokens);
        EXPECT_EQ(written, q(c.canonical)) << c.stored;
        EXPECT_EQ(URLCleaning::tokens(written), tokens) << c.stored;
    }
    EXPECT_EQ(URLCleaning::storageValue(NameSets{{q("a.com"), {}}}), QString());
}

TEST(URLCleaningRules, SettingsStringsMakeTheRules) {
    const URLCleaning::Rules rules = URLCleaning::rules(some("Ref, aff"), some("|ignored,shop.example|Tag,empty.example|"),
                                                        some("|UTM_*,youtube.com|si,x.com|"));
    EXPECT_EQ(rules.added, (NameSets{{q(""), {q("aff"), q("ref")}}, {q("shop.example"), {q("tag")}}}));
    EXPECT_EQ(rules.disabled, (NameSets{{q(""), {q("utm_*")}}, {q("youtube.com"), {q("si")}}}));
    EXPECT_EQ(URLCleaning::rules(std::nullopt, std::nullopt, std::nullopt), URLCleaning::Rules::none());
}

TEST(URLCleaningRules, GroupsWithoutUserRules) {
    const QList<RuleGroup> groups = URLCleaning::ruleGroups(URLCleaning::Rules::none());
    ASSERT_EQ(groups.size(), 11);
    EXPECT_EQ(groups[0].site, QString());
    EXPECT_EQ(groups[0].entries.size(), 22);
    EXPECT_EQ(groups[0].enabledCount(), 22);
    EXPECT_EQ(groups[0].entries[0], (RuleGroup::Entry{q("utm_*"), true, true}));
    QStringList sites;
    for (qsizetype i = 1; i < groups.size(); ++i)
        sites << groups[i].site;
    EXPECT_EQ(sites, (QStringList{q("bilibili.com"), q("instagram.com"), q("reddit.com"), q("spotify.com"), q("tiktok.com"),
                                  q("twitter.com"), q("x.com"), q("xiaohongshu.com"), q("youtu.be"), q("youtube.com")}));
    // A site's built-in names are listed sorted.
    const RuleGroup& youtube = groups.last();
    QStringList names;
    for (const RuleGroup::Entry& e : youtube.entries)
        names << e.name;
    EXPECT_EQ(names, (QStringList{q("feature"), q("kw"), q("pp"), q("si")}));
}

TEST(URLCleaningRules, GroupsWithUserRules) {
    URLCleaning::Rules rules;
    rules.added[q("")] = {q("aff"), q("fbclid")};
    rules.disabled[q("")] = {q("aff"), q("gclid")};
    rules.added[q("a.example")] = {q("z"), q("b")};
    rules.disabled[q("gone.example")] = {q("x")}; // only switched off, nothing to list
    rules.disabled[q("off.example")] = {q("p")};
    rules.added[q("off.example")] = {q("p")};
    const QList<RuleGroup> groups = URLCleaning::ruleGroups(rules);
    ASSERT_EQ(groups.size(), 13);
    const RuleGroup& all = groups[0];
    ASSERT_EQ(all.entries.size(), 23) << "a user name equal to a built-in one shows once";
    EXPECT_EQ(all.entries.last(), (RuleGroup::Entry{q("aff"), false, false}));
    EXPECT_EQ(all.enabledCount(), 21);
    EXPECT_EQ(groups[1].site, q("a.example"));
    EXPECT_EQ(groups[1].entries, (QList<RuleGroup::Entry>{{q("b"), false, true}, {q("z"), false, true}}));
    EXPECT_EQ(groups[4].site, q("off.example"));
    EXPECT_EQ(groups[4].enabledCount(), 0);
    for (const RuleGroup& g : groups)
        EXPECT_NE(g.site, q("gone.example"));
}

TEST(URLCleaningRules, TypedNamesAndSites) {
    const std::vector<std::pair<const char*, std::optional<QString>>> names{
        {"  UTM_Source \n", q("utm_source")}, {"$deep_link", q("$deep_link")}, {"", std::nullopt},
        {"   ", std::nullopt},  {"utm source", std::nullopt}, {"a=b", std::nullopt},
        {"a&b", std::nullopt},  {"a|b", std::nullopt},        {"a,b", std::nullopt},
        {"a\tb", std::nullopt},
    };
    for (const auto& [text, expected] : names)
        EXPECT_EQ(URLCleaning::parameterName(q(text)), expected) << text;

    const std::vector<std::pair<const char*, std::optional<QString>>> sites{
        {"https://www.Example.co.uk/path?q=1#f", q("example.co.uk")},
        {" shop.example.com ", q("shop.example.com")},
        {"www.www.example.com", q("www.example.com")},
        {"example.com:8443/x", q("example.com:8443")},
        {"HTTP://m.site.org?x", q("m.site.org")},
        {"localhost", std::nullopt},
        {".example.com", std::nullopt},
        {"example.com.", std::nullopt},
        {"exa mple.com", std::nullopt},
        {"a|b.com", std::nullopt},
        {"a,b.com", std::nullopt},
        {"https://www./", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : sites)
        EXPECT_EQ(URLCleaning::siteKey(q(text)), expected) << text;
}

TEST(URLCleaningRules, WhichClipboardContentsMayBeReplaced) {
    const std::optional<QByteArray> noList;
    struct Case {
        QStringList types;
        std::optional<QByteArray> uriList;
        bool expected;
    };
    const std::vector<Case> cases{
        {{}, noList, false},
        {{q("TARGETS"), q("TIMESTAMP"), q("MULTIPLE"), q("SAVE_TARGETS"), q("UTF8_STRING"), q("STRING"), q("TEXT"),
          q("COMPOUND_TEXT"), q("text/plain"), q("text/plain;charset=utf-8")},
         noList, true},
        {{q("UTF8_STRING"), q("text/html"), q("text/rtf"), q("text/x-moz-url"), q("_NETSCAPE_URL"),
          q("text/_moz_htmlcontext"), q("chromium/x-source-url"), q("application/x-qt-private")},
         noList, true},
        {{q("UTF8_STRING"), q("text/uri-list")}, QByteArray("# comment\r\nhttps://example.com/?utm_source=x\r\n"), true},
        {{q("UTF8_STRING"), q("text/uri-list")}, QByteArray("https://a.example/\r\nFILE:///home/u/notes.txt\r\n"), false},
        {{q("UTF8_STRING"), q("text/uri-list")}, noList, false},
        {{q("UTF8_STRING"), q("x-kde-passwordManagerHint")}, noList, false},
        {{q("UTF8_STRING"), q("org.nspasteboard.ConcealedType")}, noList, false},
        {{q("UTF8_STRING"), q("org.nspasteboard.TransientType")}, noList, false},
        {{q("UTF8_STRING"), q("x-special/gnome-copied-files")}, noList, false},
        {{q("UTF8_STRING"), q("application/x-kde-cutselection")}, noList, false},
        {{q("UTF8_STRING"), q("image/png")}, noList, false},
        {{q("UTF8_STRING"), q("image/x-never-heard-of")}, noList, false},
        {{q("UTF8_STRING"), q("application/pdf")}, noList, false},
        {{q("UTF8_STRING"), q("application/x-shellscript")}, noList, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(URLCleaning::canRewritePasteboard(c.types, c.uriList), c.expected) << c.types.join(u' ').toStdString();
}
