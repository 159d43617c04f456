#include "linkcleaner/URLCleaning.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <gtest/gtest.h>

namespace {

using URLCleaning::Outcome;
using URLCleaning::Rules;

QString q(const char* text) { return QString::fromUtf8(text); }

struct CleanCase {
    const char* input;
    const char* url; // nullptr: not a link that can be cleaned
    QStringList removed;
};

void expectCleans(const std::vector<CleanCase>& cases, const Rules& rules = Rules::none()) {
    for (const CleanCase& c : cases) {
        const auto result = URLCleaning::clean(q(c.input), rules);
        if (!c.url) {
            EXPECT_FALSE(result) << c.input << " gave " << result->url.toStdString();
            continue;
        }
        ASSERT_TRUE(result) << c.input;
        EXPECT_EQ(result->url, q(c.url)) << c.input;
        EXPECT_EQ(result->removed, c.removed) << c.input;
    }
}

// Every built-in name switched off, so that no query item counts as tracking.
Rules nothingTracked() {
    Rules rules;
    for (const QString& name : URLCleaning::globalBuiltInNames())
        rules.disabled[URLCleaning::allSites].insert(name);
    for (const auto& [site, names] : URLCleaning::hostParameters())
        rules.disabled[site].insert(names.begin(), names.end());
    return rules;
}

// With nothing tracked a link comes back as typed; only an empty query loses its lone "?". False
// when the text is no link to clean.
bool expectKeptAsTyped(const QString& input, const Rules& rules) {
    const auto result = URLCleaning::clean(input, rules);
    if (!result)
        return false;
    const QString typed = input.trimmed();
    if (result->url == typed)
        return true;
    const bool loneQuestionMark = typed.endsWith(u'?') ? result->url == typed.chopped(1)
                                                        : typed.contains(QStringLiteral("?#")) &&
                                                              result->url == QString(typed).replace(typed.indexOf(QStringLiteral("?#")), 1, QString());
    EXPECT_TRUE(loneQuestionMark) << input.toStdString() << " came back as " << result->url.toStdString();
    return true;
}

} // namespace

TEST(URLCleaning, TablesHoldTheirNames) {
    EXPECT_EQ(URLCleaning::trackedParameters().size(), 31);
    EXPECT_EQ(URLCleaning::hostParameters().size(), 10u);
    const QStringList global = URLCleaning::globalBuiltInNames();
    ASSERT_EQ(global.size(), 22);
    EXPECT_EQ(global.first(), q("utm_*"));
    EXPECT_EQ(global[1], q("__twitter_impression"));
    EXPECT_EQ(global.last(), q("yclid"));
}

TEST(URLCleaning, WhichTextIsALink) {
    expectCleans({
        {" \n https://example.com/a?utm_source=x&b=1 \t\n", "https://example.com/a?b=1", {q("utm_source")}},
        {"HTTPS://Example.com/?fbclid=1", "HTTPS://Example.com/", {q("fbclid")}},
        {"https://example.com/path", "https://example.com/path", {}},
        {"http://localhost:8080", "http://localhost:8080", {}},
        {"ftp://example.com/?utm_source=x", nullptr, {}},
        {"example.com/?utm_source=x", nullptr, {}},
        {"www.example.com", nullptr, {}},
        {"javascript:alert(1)//?utm_source=x", nullptr, {}},
        {"data:text/html,<a href=https://x.com/?utm_source=1>", nullptr, {}},
        {"mailto:someone@example.com?utm_source=x", nullptr, {}},
        {"https:/example.com/?utm_source=x", nullptr, {}},
        {"https:///path?utm_source=x", nullptr, {}},
        {"https://example.com:port/?utm_source=x", nullptr, {}},
        {"https://example.com:99999/", nullptr, {}},
        {"https://exa mple.com/", nullptr, {}},
        {"see https://example.com/?utm_source=x", nullptr, {}},
        {"https://example.com/a\nhttps://example.com/b", nullptr, {}},
        {"", nullptr, {}},
    });
}

TEST(URLCleaning, RemovesTrackingItemsAndNothingElse) {
    expectCleans({
        {"https://example.com/p?utm_source=a&gclid=b#frag", "https://example.com/p#frag", {q("utm_source"), q("gclid")}},
        {"https://example.com/p?id=7&utm_campaign=spring&page=2", "https://example.com/p?id=7&page=2", {q("utm_campaign")}},
        {"https://example.com/?utm_newthing=1&x=2", "https://example.com/?x=2", {q("utm_newthing")}},
        {"https://example.com/?flag&utm_source=x&other", "https://example.com/?flag&other", {q("utm_source")}},
        {"https://example.com/?utm_source", "https://example.com/", {q("utm_source")}},
        // One form reported once however often it goes; other spellings once each, in order.
        {"https://example.com/?utm_SOURCE=a&%75tm_source=b&UTM_source=c&utm_SOURCE=d&k=v", "https://example.com/?k=v",
         {q("utm_SOURCE"), q("utm_source"), q("UTM_source")}},
        {"https://example.com/?FBCLID=1&Fbclid=2", "https://example.com/", {q("FBCLID"), q("Fbclid")}},
        // A name with a broken escape is no name of any rule.
        {"https://example.com/?utm_source%zz=1&utm_%=2&%=3", "https://example.com/?utm_source%zz=1&utm_%=2&%=3", {}},
        {"https://example.com/?%FFutm_source=1", "https://example.com/?%FFutm_source=1", {}},
        // Nothing is tracking: kept exactly.
        {"https://example.com/?b=2&a=1", "https://example.com/?b=2&a=1", {}},
        {"https://example.com/?", "https://example.com/", {}},
        {"https://example.com/?#top", "https://example.com/#top", {}},
    });
}

TEST(URLCleaning, KeptPartsStayByteForByte) {
    expectCleans({
        // Encoded separators inside kept values must not become separators.
        {"https://example.com/s?q=a%26b%3Dc%23d&utm_source=x", "https://example.com/s?q=a%26b%3Dc%23d", {q("utm_source")}},
        {"https://example.com/s?q=c++%2B+more&utm_medium=y", "https://example.com/s?q=c++%2B+more", {q("utm_medium")}},
        {"https://example.com/s?q=%e2%9c%93&x=%zz&utm_term=1", "https://example.com/s?q=%e2%9c%93&x=%zz", {q("utm_term")}},
        // A login link's token in the fragment, padding and all.
        {"https://app.example.com/magic?utm_source=mail#token=YWJjZA==&next=/inbox",
         "https://app.example.com/magic#token=YWJjZA==&next=/inbox", {q("utm_source")}},
        {"https://mail.example.com/?utm_source=x#inbox", "https://mail.example.com/#inbox", {q("utm_source")}},
        {"https://example.com/?a=&&b&utm_source=1", "https://example.com/?a=&&b", {q("utm_source")}},
        {"https://example.com/?a=&&b", "https://example.com/?a=&&b", {}},
        {"https://example.com/p#frag?utm_source=x", "https://example.com/p#frag?utm_source=x", {}},
        {"HTTP://user:pa%40ss@[2001:db8::1]:8080/p;v=1?utm_source=x&k=v#f",
         "HTTP://user:pa%40ss@[2001:db8::1]:8080/p;v=1?k=v#f", {q("utm_source")}},
        {"https://münchen.example/straße?utm_source=x&ü=ö", "https://münchen.example/straße?ü=ö", {q("utm_source")}},
        {"https://example.com/a%2Fb//c/?x=1&fbclid=2", "https://example.com/a%2Fb//c/?x=1", {q("fbclid")}},
    });
}

TEST(URLCleaning, SiteRulesMatchOnADotBoundary) {
    expectCleans({
        {"https://www.youtube.com/watch?v=abc&si=XYZ&pp=1", "https://www.youtube.com/watch?v=abc", {q("si"), q("pp")}},
        {"https://m.youtube.com/watch?v=abc&feature=share", "https://m.youtube.com/watch?v=abc", {q("feature")}},
        {"https://youtu.be/abc?si=XYZ&t=42", "https://youtu.be/abc?t=42", {q("si")}},
        {"https://open.spotify.com/track/1?si=abc", "https://open.spotify.com/track/1", {q("si")}},
        {"https://x.com/u/status/1?s=20&t=abc", "https://x.com/u/status/1", {q("s"), q("t")}},
        {"https://WWW.Reddit.com/r/a?share_id=1&$deep_link=true&keep=1", "https://WWW.Reddit.com/r/a?keep=1",
         {q("share_id"), q("$deep_link")}},
        {"https://notyoutube.com/watch?v=abc&si=XYZ", "https://notyoutube.com/watch?v=abc&si=XYZ", {}},
        {"https://example.com/watch?si=XYZ&t=1", "https://example.com/watch?si=XYZ&t=1", {}},
        {"https://youtube.com.evil.example/?si=XYZ", "https://youtube.com.evil.example/?si=XYZ", {}},
    });
}

TEST(URLCleaning, UserRulesAddAndSwitchOff) {
    Rules rules;
    rules.disabled[URLCleaning::allSites] = {q("utm_*"), q("fbclid")};
    rules.added[URLCleaning::allSites] = {q("utm_source"), q("ref")};
    rules.disabled[q("youtube.com")] = {q("si")};
    rules.added[q("youtube.com")] = {q("list")};
    rules.added[q("shop.example")] = {q("aff")};
    rules.disabled[q("shop.example")] = {q("fbclid")};
    expectCleans(
        {
            // Prefix rule off: unknown utm_ names stay, an added utm_source still goes.
            {"https://example.com/?utm_medium=a&utm_source=b&ref=c", "https://example.com/?utm_medium=a", {q("utm_source"), q("ref")}},
            // Off for all sites, it stays everywhere but where a site rule names it.
            {"https://example.com/?fbclid=1", "https://example.com/?fbclid=1", {}},
            // A site's switched-off built-in name stays; the site's other rules and all-sites ones apply.
            {"https://www.youtube.com/watch?v=1&si=2&pp=3&list=4&gclid=5", "https://www.youtube.com/watch?v=1&si=2",
             {q("pp"), q("list"), q("gclid")}},
            {"https://youtu.be/1?si=2", "https://youtu.be/1", {q("si")}},
            {"https://a.shop.example/?aff=1&x=2", "https://a.shop.example/?x=2", {q("aff")}},
        },
        rules);
}

TEST(URLCleaning, OutcomeOfEachClean) {
    struct Case {
        const char* input;
        Outcome expected;
    };
    const std::vector<Case> cases{
        {"not a link", {Outcome::Kind::notAURL, {}}},
        {"javascript:void(0)", {Outcome::Kind::notAURL, {}}},
        {"  https://example.com/?a=1 \n", {Outcome::Kind::unchanged, {}}},
        {"https://example.com/?", {Outcome::Kind::rewritten, {}}},
        {"https://example.com/?a=1&utm_source=x&gclid=y", {Outcome::Kind::removed, {q("utm_source"), q("gclid")}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(URLCleaning::outcome(URLCleaning::clean(q(c.input)), q(c.input)), c.expected) << c.input;
}

// With no name tracked, whatever parses comes back as typed. The inputs are links that are hard
// to take apart; the URL standard's test data is used as well when a copy is named by
// QUORVELLE_URLTESTDATA.
TEST(URLCleaning, WithNothingTrackedTheLinkComesBackAsTyped) {
    const Rules rules = nothingTracked();
    for (const char* input : {
             "https://example.com/?si=1&utm_source=2&fbclid=3",
             "https://example.com/a?b=c&d=e#f=g&h",
             "https://example.com/?&&",
             "https://example.com/?=&=",
             "https://example.com/??a=1?b",
             "https://example.com?a=%",
             "https://example.com/?q=%26%3D%2B%23+",
             "HtTpS://user:@EXAMPLE.com:/?%41=%42#%43",
             "https://[::1]/?x",
             "https://[::ffff:192.0.2.1]:443/?",
             "http://192.168.0.1./?a",
             "https://example.com/?#",
             "https://example.com#?",
             "https://example.com/päth?ä=ö#ü",
             "https://xn--mnchen-3ya.example/?a=1",
             "https://example.com/?a=1;b=2",
             "https://a.b.c.youtube.com/?si=1&pp=2",
             "http://f:21/bar;par?b#c",
         })
        EXPECT_TRUE(expectKeptAsTyped(q(input), rules)) << input << " is a link";

    const QByteArray path = qgetenv("QUORVELLE_URLTESTDATA");
    if (path.isEmpty())
        return;
    QFile file(QString::fromLocal8Bit(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.constData();
    int checked = 0;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QString input = value.toObject().value(QStringLiteral("input")).toString();
        const QString lower = input.trimmed().toLower();
        if (!lower.startsWith(QStringLiteral("http://")) && !lower.startsWith(QStringLiteral("https://")))
            continue;
        expectKeptAsTyped(input, rules);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}
