#include "clipboard/ClipboardCaptureRules.h"
#include "clipboard/ClipboardHistoryColor.h"
#include "clipboard/ClipboardHistoryEditing.h"
#include "clipboard/ClipboardHistoryEntry.h"
#include "clipboard/ClipboardHistorySearch.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <gtest/gtest.h>

namespace {

ClipboardHistoryEntry textEntry(const QString& text, std::optional<double> pinnedAt = std::nullopt) {
    ClipboardHistoryEntry entry;
    entry.text = text;
    entry.copiedAt = 100;
    entry.pinnedAt = pinnedAt;
    return entry;
}

} // namespace

TEST(ClipboardChangeCount, AcceptsOnlyChangesThatAreNotOurs) {
    struct Case {
        qint64 read, since, last;
        std::optional<qint64> accepted;
    };
    const Case cases[] = {
        {5, 5, 5, std::nullopt}, // nothing new
        {6, 5, 5, 6},            // a new change
        {6, 5, 6, std::nullopt}, // our own write raised the last count meanwhile
        {7, 5, 6, 7},            // another change after our write
        {3, 5, 5, 3},            // the counter went down: a change
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipboardHistoryChangeCount::accepted(c.read, c.since, c.last), c.accepted)
            << c.read << " " << c.since << " " << c.last;
}

TEST(ClipboardCaptureState, OneReadAtATimeAndStaleResultsRefused) {
    ClipboardHistoryCaptureState state;
    state.restart();
    const std::optional<int> g = state.begin();
    ASSERT_TRUE(g);
    EXPECT_FALSE(state.begin()) << "a second read while one is in flight";
    EXPECT_TRUE(state.accepts(*g));
    state.expire(*g);
    EXPECT_FALSE(state.accepts(*g)) << "a timed-out read's late result";
    state.finish();
    const std::optional<int> next = state.begin();
    ASSERT_TRUE(next);
    state.invalidate();
    EXPECT_FALSE(state.accepts(*next)) << "capture stopped while the read ran";
    EXPECT_TRUE(state.needsBaseline);
    state.didBaseline();
    state.restart();
    EXPECT_TRUE(state.needsBaseline);
}

TEST(ClipboardSensitiveText, RefusesTokensAndKeepsOrdinaryText) {
    struct Case {
        QString text;
        bool sensitive;
    };
    const Case cases[] = {
        {QStringLiteral("my Token here"), true},
        {QStringLiteral("PASSWORD"), true},
        {QStringLiteral("123e4567-e89b-12d3-a456-426614174000"), false},
        {QStringLiteral("{123e4567-e89b-12d3-a456-426614174000}"), false},
        {QStringLiteral("abc123def456ghi789jk_l"), true},  // 22 characters with a symbol
        {QStringLiteral("abc123def456ghi789jkl0"), false}, // letters and digits only
        {QStringLiteral("ab1_ab1_ab1_ab1_ab1"), false},    // 19 characters
        {QString(158, QLatin1Char('a')) + QStringLiteral("1_x"), false}, // 161 characters
        {QStringLiteral("a sentence with 12 words _ and more text"), false},
        {QStringLiteral("https://example.com/a_b?c=1&d=2xyz"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipboardHistorySensitiveText::looksSensitive(c.text), c.sensitive) << c.text.toStdString();
    EXPECT_FALSE(ClipboardHistorySensitiveText::isIdentifierCode(QStringLiteral("123e4567--12d3-a456-426614174000")));
    EXPECT_TRUE(ClipboardHistorySensitiveText::isConcealed({QStringLiteral("UTF8_STRING"),
                                                            ClipboardHistorySensitiveText::concealedPasteboardType}));
    EXPECT_TRUE(ClipboardHistorySensitiveText::isSecretHint("secret"));
    EXPECT_FALSE(ClipboardHistorySensitiveText::isSecretHint("public"));
}

TEST(ClipboardPasteboardText, PrefersTheLinkOnlyWhenThePlainTextIsThatLink) {
    const QString w = QStringLiteral("https://example.com/page");
    struct Case {
        std::optional<QString> web, plain, expected;
    };
    const Case cases[] = {
        {w, QStringLiteral("example.com/page"), w},
        {w, QStringLiteral("//example.com/page"), w},
        {w, QStringLiteral("A page title"), QStringLiteral("A page title")},
        {w, std::nullopt, w},
        {std::nullopt, QStringLiteral("  https://example.com/x  "), QStringLiteral("https://example.com/x")},
        {std::nullopt, QStringLiteral("  hello \n"), QStringLiteral("hello")},
        {std::nullopt, QStringLiteral(" \n\t "), std::nullopt},
        {QStringLiteral("ftp://example.com"), QStringLiteral(" "), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipboardHistoryPasteboardText::preferredText(c.web, c.plain), c.expected)
            << c.plain.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(ClipboardColor, ReadsStyleSheetLiterals) {
    const ClipboardHistoryColor white{1, 1, 1, 1};
    const ClipboardHistoryColor red{1, 0, 0, 1};
    struct Case {
        QString text;
        std::optional<ClipboardHistoryColor> color;
    };
    const Case cases[] = {
        {QStringLiteral("#FFF"), white},
        {QStringLiteral(" #fff\n"), white},
        {QStringLiteral("#ffff"), white},
        {QStringLiteral("#ff000080"), ClipboardHistoryColor{1, 0, 0, 128.0 / 255}},
        {QStringLiteral("#ff00"), ClipboardHistoryColor{1, 1, 0, 0}},
        {QStringLiteral("#ff000"), std::nullopt},
        {QStringLiteral("#ggg"), std::nullopt},
        {QStringLiteral("rgb(255, 0, 0)"), red},
        {QStringLiteral("rgb(255 0 0)"), red},
        {QStringLiteral("RGB(100%,0%,0%)"), red},
        {QStringLiteral("rgb(255 0 0 / 50%)"), ClipboardHistoryColor{1, 0, 0, 0.5}},
        {QStringLiteral("rgba(255,0,0,0.5)"), ClipboardHistoryColor{1, 0, 0, 0.5}},
        {QStringLiteral("rgb(256,0,0)"), std::nullopt},
        {QStringLiteral("rgb(255,0)"), std::nullopt},
        {QStringLiteral("rgb(1,2,3,0.5,1)"), std::nullopt},
        {QStringLiteral("rgba(255,0,0,2)"), std::nullopt},
        {QStringLiteral("hsl(120deg, 100%, 50%)"), ClipboardHistoryColor{0, 1, 0, 1}},
        {QStringLiteral("hsl(-240, 100%, 50%)"), ClipboardHistoryColor{0, 1, 0, 1}},
        {QStringLiteral("hsl(120, 100, 50)"), std::nullopt},
        {QStringLiteral("rgb(255,0,0) "), red},
        {QStringLiteral("rgb (255,0,0)"), std::nullopt},
        {QStringLiteral("rgb(255,0,0)") + QString(53, QLatin1Char(' ')), std::nullopt}, // 65 bytes
    };
    for (const Case& c : cases) {
        const std::optional<ClipboardHistoryColor> color = ClipboardHistoryColor::fromText(c.text);
        ASSERT_EQ(color.has_value(), c.color.has_value()) << c.text.toStdString();
        if (color) {
            EXPECT_NEAR(color->red, c.color->red, 1e-9) << c.text.toStdString();
            EXPECT_NEAR(color->green, c.color->green, 1e-9) << c.text.toStdString();
            EXPECT_NEAR(color->blue, c.color->blue, 1e-9) << c.text.toStdString();
            EXPECT_NEAR(color->alpha, c.color->alpha, 1e-9) << c.text.toStdString();
        }
    }
}

TEST(ClipboardHistoryJSON, WritesTheStoredBytesExactly) {
    ClipboardHistoryEntry text;
    text.id = QUuid(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    text.text = QStringLiteral("a/b \"q\"\n\u00e9");
    text.copiedAt = 787'000'000.5;
    text.pinnedAt = 787'000'100;
    EXPECT_EQ(ClipboardHistoryJSON::encode(text),
              QByteArray("{\"id\":\"0F8FAD5B-D9CB-469F-A165-70867728950E\",\"text\":\"a\\/b \\\"q\\\"\\n\xc3\xa9\","
                         "\"copiedAt\":787000000.5,\"pinnedAt\":787000100,\"kind\":\"text\",\"filePaths\":[]}"));

    ClipboardHistoryEntry image;
    image.id = text.id;
    image.kind = ClipboardHistoryEntryKind::image;
    image.copiedAt = 1;
    image.imageFile = QStringLiteral("X.png");
    image.imageHash = QStringLiteral("ab");
    image.imageWidth = 1920;
    image.imageHeight = 1080;
    EXPECT_EQ(ClipboardHistoryJSON::encode(image),
              QByteArray("{\"id\":\"0F8FAD5B-D9CB-469F-A165-70867728950E\",\"text\":\"\",\"copiedAt\":1,"
                         "\"kind\":\"image\",\"filePaths\":[],\"imageFile\":\"X.png\",\"imageHash\":\"ab\","
                         "\"imageWidth\":1920,\"imageHeight\":1080}"));

    // What is written reads back as the same entry.
    const auto decoded = ClipboardHistoryJSON::decodeArray("[" + ClipboardHistoryJSON::encode(text) + "]", 5);
    ASSERT_EQ(decoded.entries.size(), 1);
    EXPECT_EQ(decoded.entries.first(), text);
}

TEST(ClipboardHistoryJSON, KeepsEveryEntryThatReads) {
    const QByteArray data = "[{\"text\":\"only text\"},{\"text\":\"x\",\"kind\":\"folder\"},{\"kind\":\"text\"},"
                            "{\"text\":\"y\",\"imageWidth\":\"wide\"},{\"text\":\"z\",\"pinnedAt\":3,\"unknown\":1}]";
    const auto decoded = ClipboardHistoryJSON::decodeArray(data, 42);
    EXPECT_FALSE(decoded.unreadable);
    EXPECT_EQ(decoded.rejected, 3);
    ASSERT_EQ(decoded.entries.size(), 2);
    EXPECT_EQ(decoded.entries[0].text, QStringLiteral("only text"));
    EXPECT_EQ(decoded.entries[0].copiedAt, 42);
    EXPECT_FALSE(decoded.entries[0].isPinned());
    EXPECT_FALSE(decoded.entries[0].id.isNull());
    EXPECT_EQ(decoded.entries[1].pinnedAt, 3);
    EXPECT_TRUE(ClipboardHistoryJSON::decodeArray("{\"text\":1}", 0).unreadable);
}

TEST(ClipboardHistoryEditing, StorableTextAndCharacterLimits) {
    using namespace ClipboardHistoryEditing;
    const QString exact(maxCharacters, QLatin1Char('a'));
    EXPECT_TRUE(storableText(exact));
    EXPECT_FALSE(storableText(exact + QLatin1Char('a')));
    EXPECT_FALSE(storableText(QStringLiteral(" \t\n ")));
    EXPECT_EQ(storableText(QStringLiteral(" a b ")), QStringLiteral(" a b "));
    // A flag is one character of two code points of two units each.
    EXPECT_EQ(characterCount(QStringLiteral("\U0001F1E9\U0001F1EAx")), 2);
    EXPECT_FALSE(canSave(QStringLiteral("a"), QStringLiteral("a")));
    EXPECT_TRUE(canSave(QStringLiteral("a"), QStringLiteral("a ")));
}

TEST(ClipboardHistoryEditing, RetentionServesPinnedEntriesFirst) {
    using namespace ClipboardHistoryEditing;
    ClipboardHistoryEntries list;
    for (int i = 0; i < 30; ++i)
        list << textEntry(QStringLiteral("p%1").arg(i), 5);
    for (int i = 0; i < 40; ++i)
        list << textEntry(QStringLiteral("r%1").arg(i));
    const ClipboardHistoryEntries kept = retainedEntries(list, 20);
    ASSERT_EQ(kept.size(), 50);
    EXPECT_EQ(kept[30].text, QStringLiteral("r0"));
    EXPECT_EQ(kept.last().text, QStringLiteral("r19"));
    EXPECT_EQ(retainedEntries(list, 0).size(), 70);

    // A text larger than the budget goes even when pinned; smaller ones after it stay.
    const ClipboardHistoryEntries budget{textEntry(QStringLiteral("aaaa"), 1), textEntry(QStringLiteral("bb"), 1),
                                         textEntry(QStringLiteral("ccc"))};
    const ClipboardHistoryEntries fit = retainedEntries(budget, 0, 3);
    ASSERT_EQ(fit.size(), 1);
    EXPECT_EQ(fit[0].text, QStringLiteral("bb"));
    EXPECT_FALSE(preservesPinnedEntries(budget, fit));
}

TEST(ClipboardHistoryEditing, EncodingPutsPinnedFirstAndSkipsWhatDoesNotFit) {
    using namespace ClipboardHistoryEditing;
    const ClipboardHistoryEntry recent = textEntry(QString(200, QLatin1Char('r')));
    const ClipboardHistoryEntry pinned = textEntry(QStringLiteral("p"), 2);
    const ClipboardHistoryEntry small = textEntry(QStringLiteral("s"));
    const QByteArray pinnedBytes = ClipboardHistoryJSON::encode(pinned);
    const QByteArray smallBytes = ClipboardHistoryJSON::encode(small);
    const qint64 limit = 2 + pinnedBytes.size() + 1 + smallBytes.size();
    const auto encoded = encodedHistory({recent, pinned, small}, limit);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->data, "[" + pinnedBytes + "," + smallBytes + "]");
    ASSERT_EQ(encoded->entries.size(), 2);
    EXPECT_EQ(encoded->entries[0], pinned);
    EXPECT_EQ(encodedHistory({}, 2)->data, QByteArray("[]"));
    EXPECT_FALSE(encodedHistory({}, 1));
    EXPECT_FALSE(pinnedEntriesFit({pinned}, pinnedBytes.size() + 1));
    EXPECT_TRUE(pinnedEntriesFit({pinned}, pinnedBytes.size() + 2));
    EXPECT_FALSE(canLoadEncodedHistory(maxEncodedHistoryBytes + 1));
    EXPECT_FALSE(canLoadEncodedHistory(std::nullopt));
}

TEST(ClipboardHistoryEntry, DisplayValues) {
    ClipboardHistoryEntry image;
    image.kind = ClipboardHistoryEntryKind::image;
    image.imageWidth = 1920;
    EXPECT_EQ(image.preview(), QString());
    image.imageHeight = 1080;
    EXPECT_EQ(image.preview(), QStringLiteral("1920\u00d71080"));
    EXPECT_EQ(image.menuBarText(200, QStringLiteral("Image")), QStringLiteral("Image \u00b7 1920\u00d71080"));

    EXPECT_EQ(textEntry(QStringLiteral(" \t ")).preview(), QStringLiteral(" \t "));
    EXPECT_EQ(textEntry(QString(2001, QLatin1Char('x'))).preview(), QString(2000, QLatin1Char('x')) + QChar(0x2026));
    EXPECT_EQ(textEntry(QStringLiteral("one\ntwo")).preview(), QStringLiteral("one two"));
    EXPECT_EQ(textEntry(QStringLiteral("hello world")).menuBarText(5, {}), QStringLiteral("hello\u2026"));
    EXPECT_EQ(textEntry(QStringLiteral("hi")).menuBarText(5, {}), QStringLiteral("hi"));
    EXPECT_EQ(textEntry(QStringLiteral("a\r\rb")).menuBarText(50, {}), QStringLiteral("a b"));

    ClipboardHistoryEntry files;
    files.kind = ClipboardHistoryEntryKind::files;
    files.filePaths = {QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b.PNG")};
    EXPECT_EQ(files.preview(), QStringLiteral("a.txt, b.PNG"));
    EXPECT_EQ(files.searchableText(QStringLiteral("Image")), QStringLiteral("Image a.txt b.PNG"));
    ClipboardHistoryEntry reversed = files;
    std::reverse(reversed.filePaths.begin(), reversed.filePaths.end());
    EXPECT_FALSE(files.matchesContent(reversed));
    ClipboardHistoryEntry noHash = image;
    EXPECT_FALSE(image.matchesContent(noHash)) << "images without a hash match nothing";
}

TEST(ClipboardHistorySearch, RanksWholeLeadingAndWordMatchesFirst) {
    using namespace ClipboardHistorySearch;
    const QString q = normalForm(QStringLiteral("foo"));
    const QStringList tokens{q};
    EXPECT_EQ(score(normalForm(QStringLiteral("foo")), q, tokens, false), 2940);
    EXPECT_EQ(score(normalForm(QStringLiteral("foo bar")), q, tokens, false), 1740);
    EXPECT_EQ(score(normalForm(QStringLiteral("foobar")), q, tokens, true), 1710);

    const QList<ClipboardHistorySearchCandidate> candidates{
        {0, QStringLiteral("foobar"), true}, {1, QStringLiteral("x foo"), false}, {2, QStringLiteral("foo bar"), false},
        {3, QStringLiteral("other"), false}, {4, QStringLiteral("y foo"), false}};
    EXPECT_EQ(rankedIndexes(candidates, QStringLiteral("foo")), (QList<qsizetype>{2, 0, 1, 4}))
        << "equal scores keep the history's order";
    EXPECT_EQ(rankedIndexes(candidates, QStringLiteral("  ")), (QList<qsizetype>{0, 1, 2, 3, 4}));

    struct Case {
        QString text, query;
        bool matches;
    };
    const Case cases[] = {
        {QStringLiteral("le caf\u00e9"), QStringLiteral("CAF\u00c9"), true},
        {QStringLiteral("cafe"), QStringLiteral("CAF\u00c9"), true},
        {QStringLiteral("abc"), QStringLiteral("\uff41"), true}, // a full-width letter
        {QStringLiteral("foo bar baz"), QStringLiteral("bar foo"), true},
        {QStringLiteral("foo baz"), QStringLiteral("bar foo"), false},
        {QStringLiteral("alpha\nbeta"), QStringLiteral("alpha beta"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matches(c.text, c.query), c.matches) << c.text.toStdString() << " / " << c.query.toStdString();
    EXPECT_EQ(normalForm(QStringLiteral("alpha\nbeta")), QStringLiteral("alpha beta"));
    // A repeated word earns its points twice.
    const QString two = normalForm(QStringLiteral("to to"));
    EXPECT_EQ(score(QStringLiteral("to be"), two, {QStringLiteral("to"), QStringLiteral("to")}, false), 280);
}
