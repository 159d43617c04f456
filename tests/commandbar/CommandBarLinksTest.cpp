#include "commandbar/CommandBarLinks.h"
#include "platform/ui/SimAlertSound.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using Kind = CommandBarLink::Kind;

CommandBarLink link(const QString& name, Kind kind, const QString& destination, bool withoutArgument = false,
                    bool directly = false) {
    CommandBarLink l;
    l.name = name;
    l.kind = kind;
    l.destination = destination;
    l.runsWithoutArgument = withoutArgument;
    l.runsDirectly = directly;
    return l;
}

} // namespace

TEST(CommandBarLinks, StoredList) {
    const QList<CommandBarLink> minimal = CommandBarLinks::decode(R"([{"name":"w","destination":"wiki.org"}])");
    ASSERT_EQ(minimal.size(), 1);
    EXPECT_EQ(minimal[0].kind, Kind::link);
    EXPECT_FALSE(minimal[0].runsWithoutArgument || minimal[0].runsDirectly);
    EXPECT_FALSE(minimal[0].id.isNull());

    for (const char* broken : {R"([{"name":"w","destination":"x","kind":"web"}])",
                               R"([{"name":"w","destination":"x","id":"nope"}])",
                               R"([{"name":"w","destination":"x","runsDirectly":"yes"}])",
                               R"([{"name":"w","destination":"x"}, 5])", R"({"name":"w"})", "not json"})
        EXPECT_TRUE(CommandBarLinks::decode(QByteArray(broken)).isEmpty()) << broken;

    const QList<CommandBarLink> blanks =
        CommandBarLinks::decode(R"([{"name":"   ","destination":"x"},{"name":" w","destination":"x"}])");
    ASSERT_EQ(blanks.size(), 1);
    EXPECT_EQ(blanks[0].name, u" w");

    QList<CommandBarLink> many;
    for (int i = 0; i < 61; ++i)
        many.append(link(u"n%1"_qs.arg(i), Kind::script, u"/bin/true"_qs, i % 2, i % 3));
    const std::optional<QByteArray> stored = CommandBarLinks::encode(many);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->contains(many[0].id.toString(QUuid::WithoutBraces).toUpper().toUtf8()));
    EXPECT_EQ(CommandBarLinks::decode(stored), many.mid(0, 60));
}

TEST(CommandBarLinks, ArgumentsAndRankingTitle) {
    EXPECT_EQ(CommandBarLinks::trailingArgument(u"search  web  Blue \n  Whale", u"Search Web"), u"Blue Whale"_qs);
    EXPECT_EQ(CommandBarLinks::trailingArgument(u"search web", u"Search Web"), std::nullopt);
    EXPECT_EQ(CommandBarLinks::trailingArgument(u"search webs x", u"Search Web"), std::nullopt);
    EXPECT_EQ(CommandBarLinks::trailingArgument(u"x y", u"   "), std::nullopt);
    EXPECT_EQ(CommandBarLinks::rankingTitle(u"w"_qs, u"w house"_qs), u"w house");
    EXPECT_EQ(CommandBarLinks::rankingTitle(u"w"_qs, u"w"_qs), u"w");
}

TEST(CommandBarLinks, ExpansionFillsEachPlaceholderOnce) {
    const CommandBarLinkValues values{u"a b&c"_qs, u"{date}"_qs, u"über"_qs, u"17/12/2026"_qs};
    const struct {
        const char16_t* destination;
        Kind kind;
        std::optional<QString> expanded;
    } cases[] = {
        {u"https://s.example/?q={query}", Kind::link, u"https://s.example/?q=a%20b%26c"_qs},
        {u"https://s.example/{selection}", Kind::link, u"https://s.example/über"_qs},
        // A value is never read for placeholders: the clipboard's "{date}" stays text (encoded).
        {u"https://s.example/{clipboard}", Kind::link, u"https://s.example/%7Bdate%7D"_qs},
        {u"~/Notes/{query}", Kind::place, u"~/Notes/a b&c"_qs},
        {u"~/Notes", Kind::place, u"~/Notes"_qs},
        {u"~/Log {date} {date}", Kind::link, u"~/Log 17%2F12%2F2026 17%2F12%2F2026"_qs},
        // A place is refused a value that would lead elsewhere.
        {u"~/Notes/{clipboard}", Kind::place, std::nullopt},
        {u"~/Notes/{date}", Kind::place, std::nullopt},
        {u"/usr/local/bin/tool", Kind::script, u"/usr/local/bin/tool"_qs},
        {u"~/bin/{query}", Kind::script, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandBarLinks::expand(QString::fromUtf16(c.destination), c.kind, values), c.expanded)
            << QString::fromUtf16(c.destination).toStdString();

    const QStringList steering = {u"../../.config/autostart/x.desktop"_qs, u"/etc"_qs, u"a\nb"_qs,
                                  QString::fromUtf16(u"a\0b", 3), u".."_qs, u"{query}"_qs};
    for (const QString& bad : steering)
        EXPECT_EQ(CommandBarLinks::expand(u"~/Notes/{query}", Kind::place, {bad, {}, {}, {}}), std::nullopt)
            << bad.toStdString();
}

TEST(CommandBarLinks, TargetsAndLookups) {
    EXPECT_EQ(CommandBarLinks::url(Kind::link, u" wiki.org/x "), QUrl(u"https://wiki.org/x"_qs));
    EXPECT_EQ(CommandBarLinks::url(Kind::link, u"mailto:a@b.org"), QUrl(u"mailto:a@b.org"_qs));
    EXPECT_EQ(CommandBarLinks::url(Kind::place, u"~/Music"), QUrl::fromLocalFile(QDir::homePath() + u"/Music"_qs));
    EXPECT_EQ(CommandBarLinks::url(Kind::script, u"/bin/true"), std::nullopt);
    EXPECT_EQ(CommandBarLinks::url(Kind::link, u"  "), std::nullopt);

    EXPECT_EQ(CommandBarLinks::revealPath(link(u"n"_qs, Kind::place, u"~/Notes/{date}"_qs)), std::nullopt);
    EXPECT_EQ(CommandBarLinks::revealPath(link(u"n"_qs, Kind::place, u"~/Notes"_qs)), QDir::homePath() + u"/Notes"_qs);
    EXPECT_EQ(CommandBarLinks::revealPath(link(u"n"_qs, Kind::link, u"x.org"_qs)), std::nullopt);

    const QList<CommandBarLink> scripts = {link(u"dict"_qs, Kind::script, u"/bin/d"_qs),
                                           link(u"dict en"_qs, Kind::script, u"/bin/e"_qs),
                                           link(u"DICT EN"_qs, Kind::script, u"/bin/f"_qs),
                                           link(u"up"_qs, Kind::script, u"/bin/u"_qs, true, true),
                                           link(u"dict fr"_qs, Kind::link, u"x.org"_qs)};
    const auto best = CommandBarLinks::matchingScriptLink(scripts, u"dict en house");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->first.destination, u"/bin/e");   // the earlier of two equally long names
    EXPECT_EQ(best->second, u"house");
    EXPECT_EQ(CommandBarLinks::matchingScriptLinks(scripts, u"Up").size(), 1);
    EXPECT_TRUE(CommandBarLinks::matchingScriptLinks(scripts, u"dict").isEmpty());

    const QString key = u"link."_qs + scripts[3].id.toString(QUuid::WithoutBraces).toUpper();
    EXPECT_EQ(CommandBarLinks::directRunScript(key, scripts), scripts[3]);
    EXPECT_EQ(CommandBarLinks::directRunScript(u"link."_qs + scripts[0].id.toString(QUuid::WithoutBraces), scripts),
              std::nullopt);
    EXPECT_EQ(CommandBarLinks::directRunScript(u"link.not-a-uuid", scripts), std::nullopt);
    EXPECT_EQ(CommandBarLinks::resultText(u"\n 42 \n"), u"42"_qs);
    EXPECT_EQ(CommandBarLinks::resultText(u" \n"), std::nullopt);
}

TEST(CommandBarLinks, TypedAddresses) {
    const struct {
        const char16_t* typed;
        std::optional<QUrl> url;
    } cases[] = {
        {u"example.com", QUrl(u"https://example.com"_qs)},
        {u" news.example.org/a?b=1#c ", QUrl(u"https://news.example.org/a?b=1#c"_qs)},
        {u"http://example.com:8080/x", QUrl(u"http://example.com:8080/x"_qs)},
        {u"HTTPS://localhost/x", QUrl(u"HTTPS://localhost/x"_qs)},
        {u"ftp://example.com", std::nullopt},
        {u"example.com and more", std::nullopt},
        {u"hello", std::nullopt},
        {u"version 1.2", std::nullopt},
        {u"file.c1", std::nullopt},          // a top-level domain is letters only
        {u"a@b.com", std::nullopt},
        {u"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandBarLinks::typedURL(QString::fromUtf16(c.typed)), c.url) << QString::fromUtf16(c.typed).toStdString();
}

// The desktop's opener replaced by a script that logs what it was given.
TEST(CommandBarLinks, OpeningRefusesSteeredPlacesWithTheAlertSound) {
    QTemporaryDir bin;
    const QString log = bin.filePath(u"opened.log"_qs);
    QFile opener(bin.filePath(u"xdg-open"_qs));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + log.toUtf8() + "'\n");
    opener.close();
    opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    qputenv("PATH", bin.path().toUtf8() + ':' + qgetenv("PATH"));

    const QString notes = QDir::homePath() + u"/Notes"_qs;
    QDir().mkpath(notes);
    QFile launcher(notes + u"/run.desktop"_qs);
    ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    launcher.close();
    QFile tool(notes + u"/tool"_qs);
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);

    const CommandBarLink place = link(u"note"_qs, Kind::place, u"~/Notes/{clipboard}"_qs);
    platform::SimAlertSound alert;
    int refused = 0;
    for (const char16_t* value : {u"../../.config/autostart/x.desktop", u"/etc", u"a\nb", u"{date}", u"{query}",
                                  u"run.desktop", u"tool"}) {
        EXPECT_FALSE(CommandBarLinks::open(place, {{}, QString::fromUtf16(value), {}, u"today"_qs}, alert))
            << QString::fromUtf16(value).toStdString();
        EXPECT_EQ(alert.beeps(), ++refused);
    }
    EXPECT_TRUE(CommandBarLinks::open(place, {{}, u"Ideas.md"_qs, {}, {}}, alert));
    EXPECT_TRUE(CommandBarLinks::open(link(u"s"_qs, Kind::link, u"https://s.example/?q={query}"_qs),
                                      {u"a b"_qs, {}, {}, {}}, alert));
    EXPECT_EQ(alert.beeps(), refused);

    const QByteArray expected = (notes + u"/Ideas.md\nhttps://s.example/?q=a%20b\n"_qs).toUtf8();
    QFile written(log);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        written.open(QIODevice::ReadOnly);
        const QByteArray content = written.readAll();
        written.close();
        return content.size() >= expected.size();
    }));
    // Two openers run at once; each wrote its own line.
    written.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = written.readAll().split('\n');
    EXPECT_TRUE(lines.contains((notes + u"/Ideas.md"_qs).toUtf8()));
    EXPECT_TRUE(lines.contains("https://s.example/?q=a%20b"));
}
