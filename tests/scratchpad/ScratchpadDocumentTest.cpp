#include "scratchpad/ScratchpadDocument.h"
#include "scratchpad/ScratchpadSupport.h"

#include <QtCore/QTimeZone>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

QUuid uuid(int n) { return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'))); }

ScratchpadPad pad(int n, const QString& name, const QString& text = {}, std::optional<double> at = std::nullopt) {
    return ScratchpadPad{uuid(n), name, text, at};
}

ScratchpadDocument document(QVector<ScratchpadPad> pads, int selected) { return {std::move(pads), uuid(selected)}; }

} // namespace

TEST(ScratchpadNames, SanitizedNames) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("  Ideas  "), QStringLiteral("Ideas")},
        {QStringLiteral(" a  b\n\tc "), QStringLiteral("a b c")},
        {QStringLiteral("a\u2028b\u00a0c"), QStringLiteral("a b c")},
        {QStringLiteral(" \n\t "), QString()},
        {QString(50, QLatin1Char('x')), QString(40, QLatin1Char('x'))},
        // Characters, not UTF-16 units: 41 emoji keep 40 whole ones.
        {QString::fromUtf8("\xF0\x9F\x98\x80").repeated(41), QString::fromUtf8("\xF0\x9F\x98\x80").repeated(40)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScratchpadSupport::sanitizedPadName(c.in), c.out) << c.in.toStdString();
}

TEST(ScratchpadNames, NextPadName) {
    const QString base = QStringLiteral("Scratchpad");
    QStringList full;
    for (int n = 1; n <= 12; ++n)
        full << base + QStringLiteral(" %1").arg(n);
    const struct {
        QString defaultName;
        QStringList existing;
        QString expected;
    } cases[] = {
        {base, {}, QStringLiteral("Scratchpad 1")},
        {base, {QStringLiteral("Scratchpad 1")}, QStringLiteral("Scratchpad 2")},
        {base, {QStringLiteral("Scratchpad"), QStringLiteral("Scratchpad 2")}, QStringLiteral("Scratchpad 3")},
        // The bare base alone skips the number 1.
        {base, {QStringLiteral("Scratchpad")}, QStringLiteral("Scratchpad 2")},
        {QStringLiteral("  "), {}, QStringLiteral("Scratchpad 1")},
        {QStringLiteral(" Notiz  zettel "), {}, QStringLiteral("Notiz zettel 1")},
        // All twelve taken: the count of names + 1, taken or not.
        {base, full, QStringLiteral("Scratchpad 13")},
        {base, full.mid(0, 11) + QStringList{QStringLiteral("other")}, QStringLiteral("Scratchpad 12")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScratchpadSupport::nextPadName(c.defaultName, c.existing), c.expected) << c.expected.toStdString();
    // A base of 40 characters gives a longer name; it is not cleaned again.
    EXPECT_EQ(ScratchpadSupport::nextPadName(QString(40, QLatin1Char('n')), {}).size(), 42);
}

TEST(ScratchpadDocument, SanitizingKeepsTheDocumentWellFormed) {
    QVector<ScratchpadPad> fifteen;
    for (int n = 1; n <= 15; ++n)
        fifteen << pad(n, QStringLiteral("P%1").arg(n));
    fifteen[3].id = uuid(2); // a repeated id among the first twelve
    const ScratchpadDocument trimmed = document(fifteen, 14).sanitized(QStringLiteral("Scratchpad"));
    ASSERT_EQ(trimmed.pads.size(), 11);
    EXPECT_EQ(trimmed.pads.last().name, QStringLiteral("P12"));
    EXPECT_EQ(trimmed.selectedID, uuid(1)) << "a selection past the kept pads selects the first";

    const ScratchpadDocument cleaned =
        document({pad(1, QStringLiteral(" \n "), QString(), 5.0), pad(2, QStringLiteral("  a  b "), QStringLiteral("x"), 7.0),
                  pad(3, QStringLiteral("\t"))},
                 2)
            .sanitized(QStringLiteral("Scratchpad"));
    EXPECT_EQ(cleaned.names(), (QStringList{QStringLiteral("Scratchpad 1"), QStringLiteral("a b"), QStringLiteral("Scratchpad 2")}));
    EXPECT_FALSE(cleaned.pads[0].modifiedAt) << "an empty pad keeps no time";
    EXPECT_EQ(cleaned.pads[1].modifiedAt, 7.0);
    EXPECT_EQ(cleaned.selectedID, uuid(2));

    const ScratchpadDocument empty = ScratchpadDocument{{}, uuid(1)}.sanitized(QStringLiteral("Scratchpad"));
    ASSERT_EQ(empty.pads.size(), 1);
    EXPECT_EQ(empty.pads[0].name, QStringLiteral("Scratchpad 1"));
    EXPECT_NE(empty.pads[0].id, uuid(1));
    EXPECT_EQ(empty.selectedID, empty.pads[0].id);
}

TEST(ScratchpadDocument, TabOperationsAndRefusals) {
    const QString base = QStringLiteral("Scratchpad");
    const ScratchpadDocument three =
        document({pad(1, QStringLiteral("Scratchpad 1")), pad(2, QStringLiteral("B")), pad(3, QStringLiteral("C"))}, 3);

    const auto added = three.addingPad(base, uuid(9));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->pads.last().name, QStringLiteral("Scratchpad 2"));
    EXPECT_EQ(added->selectedID, uuid(9));

    QVector<ScratchpadPad> twelve;
    for (int n = 1; n <= 12; ++n)
        twelve << pad(n, QStringLiteral("P%1").arg(n));
    EXPECT_FALSE(document(twelve, 1).addingPad(base, uuid(99)));

    EXPECT_EQ(three.selecting(uuid(1))->selectedID, uuid(1));
    EXPECT_FALSE(three.selecting(uuid(7)));

    const auto renamed = three.renaming(uuid(2), QStringLiteral("  new\n name "));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->pads[1].name, QStringLiteral("new name"));
    EXPECT_EQ(renamed->selectedID, uuid(3));
    EXPECT_FALSE(three.renaming(uuid(2), QStringLiteral(" \n ")));
    EXPECT_FALSE(three.renaming(uuid(7), QStringLiteral("x")));

    // Removing: the selected last tab selects the new last; the selected first selects the next.
    EXPECT_EQ(three.removing(uuid(3))->selectedID, uuid(2));
    EXPECT_EQ(three.selecting(uuid(1))->removing(uuid(1))->selectedID, uuid(2));
    EXPECT_EQ(three.removing(uuid(1))->selectedID, uuid(3)) << "removing another tab keeps the selection";
    EXPECT_FALSE(document({pad(1, QStringLiteral("A"))}, 1).removing(uuid(1)));
    EXPECT_FALSE(three.removing(uuid(7)));
}

TEST(ScratchpadDocument, EditingTracksTheModificationTime) {
    ScratchpadDocument doc = document({pad(1, QStringLiteral("A"), QStringLiteral("hi"), 10.0)}, 1);
    doc.updateSelectedText(QStringLiteral("hi"), 20.0);
    EXPECT_EQ(doc.pads[0].modifiedAt, 10.0) << "the same text keeps its time";
    doc.updateSelectedText(QStringLiteral("hey"), 30.0);
    EXPECT_EQ(doc.pads[0].modifiedAt, 30.0);
    doc.updateSelectedText(QString(), 40.0);
    EXPECT_FALSE(doc.pads[0].modifiedAt);
}

TEST(ScratchpadDocument, RetentionEmptiesPadsIdleLongerThanTheInterval) {
    const double now = 1'000'000;
    const ScratchpadDocument doc = document({pad(1, QStringLiteral("A"), QStringLiteral("kept"), now - 86'400),
                                             pad(2, QStringLiteral("B"), QStringLiteral("gone"), now - 86'401),
                                             pad(3, QStringLiteral("C"), QStringLiteral("future"), now + 500),
                                             pad(4, QStringLiteral("D"))},
                                            2);
    ScratchpadDocument day = doc;
    day.applyRetention(ScratchpadRetention::day, now);
    EXPECT_EQ(day.pads[0].text, QStringLiteral("kept"));
    EXPECT_EQ(day.pads[1], (ScratchpadPad{uuid(2), QStringLiteral("B"), QString(), std::nullopt}));
    EXPECT_EQ(day.pads[2].text, QStringLiteral("future"));
    EXPECT_EQ(day.selectedID, uuid(2));
    ScratchpadDocument never = doc;
    never.applyRetention(ScratchpadRetention::never, now + 1e9);
    EXPECT_EQ(never, doc);

    EXPECT_FALSE(ScratchpadSupport::shouldClear(std::nullopt, now, ScratchpadRetention::month));
    EXPECT_TRUE(ScratchpadSupport::shouldClear(now - 604'801, now, ScratchpadRetention::week));
    EXPECT_FALSE(ScratchpadSupport::shouldClear(now - 2'592'000, now, ScratchpadRetention::month));
    EXPECT_EQ(ScratchpadRetentionInfo::sanitized(QStringLiteral("week")), ScratchpadRetention::week);
    EXPECT_EQ(ScratchpadRetentionInfo::sanitized(QStringLiteral("Week")), ScratchpadRetention::never);
    EXPECT_EQ(ScratchpadRetentionInfo::sanitized(std::nullopt), ScratchpadRetention::never);
}

TEST(ScratchpadDocument, GoldenJson) {
    const ScratchpadDocument doc{{ScratchpadPad{QUuid(QStringLiteral("{8f2c1d4e-5a6b-4c7d-9e8f-0a1b2c3d4e5f}")),
                                                QStringLiteral("Ideas"), QStringLiteral("line \"one\"\nzwei ü"), 763'200'000.25},
                                  ScratchpadPad{QUuid(QStringLiteral("{00000000-0000-4000-8000-00000000000a}")),
                                                QStringLiteral("Scratchpad 2"), QString(), std::nullopt}},
                                 QUuid(QStringLiteral("{00000000-0000-4000-8000-00000000000a}"))};
    const QByteArray golden = QByteArrayLiteral(
        "{\"pads\":[{\"id\":\"8F2C1D4E-5A6B-4C7D-9E8F-0A1B2C3D4E5F\",\"modifiedAt\":763200000.25,\"name\":\"Ideas\","
        "\"text\":\"line \\\"one\\\"\\nzwei \xC3\xBC\"},{\"id\":\"00000000-0000-4000-8000-00000000000A\","
        "\"name\":\"Scratchpad 2\",\"text\":\"\"}],\"selectedID\":\"00000000-0000-4000-8000-00000000000A\"}");
    EXPECT_EQ(doc.encoded(), golden);
    EXPECT_EQ(ScratchpadDocument::decoded(golden, QStringLiteral("Scratchpad")), doc);
    // Lower-case ids, other key order and unknown keys read the same.
    const QByteArray other = QByteArrayLiteral(
        "{\"extra\":1,\"selectedID\":\"00000000-0000-4000-8000-00000000000a\",\"pads\":[{\"text\":\"line \\\"one\\\"\\nzwei "
        "\xC3\xBC\",\"name\":\"Ideas\",\"id\":\"8f2c1d4e-5a6b-4c7d-9e8f-0a1b2c3d4e5f\",\"modifiedAt\":763200000.25,\"x\":[]},"
        "{\"id\":\"00000000-0000-4000-8000-00000000000A\",\"name\":\"Scratchpad 2\",\"text\":\"\"}]}");
    EXPECT_EQ(ScratchpadDocument::decoded(other, QStringLiteral("Scratchpad")), doc);

    ScratchpadDocument nan = doc;
    nan.pads[0].modifiedAt = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(nan.encoded());
}

TEST(ScratchpadDocument, UndecodableDocuments) {
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"pads":[]})",
        R"({"selectedID":"00000000-0000-4000-8000-000000000001"})",
        R"({"pads":{},"selectedID":"00000000-0000-4000-8000-000000000001"})",
        R"({"pads":[],"selectedID":"not-a-uuid"})",
        R"({"pads":[],"selectedID":"{00000000-0000-4000-8000-000000000001}"})",
        R"({"pads":[{"id":"00000000-0000-4000-8000-000000000001","name":"a"}],"selectedID":"00000000-0000-4000-8000-000000000001"})",
        R"({"pads":[{"id":"00000000-0000-4000-8000-000000000001","name":"a","text":5}],"selectedID":"00000000-0000-4000-8000-000000000001"})",
        R"({"pads":[{"id":"00000000-0000-4000-8000-000000000001","name":"a","text":"","modifiedAt":"x"}],"selectedID":"00000000-0000-4000-8000-000000000001"})",
        R"({"pads":[{"id":"00000000-0000-4000-8000-000000000001","name":"a","text":"","modifiedAt":null}],"selectedID":"00000000-0000-4000-8000-000000000001"})",
    };
    for (const char* data : bad)
        EXPECT_FALSE(ScratchpadDocument::decoded(QByteArray(data), QStringLiteral("Scratchpad"))) << data;
    EXPECT_FALSE(ScratchpadDocument::decoded(std::nullopt, QStringLiteral("Scratchpad")));
    // An empty pad list is well formed JSON: it reads as one fresh pad.
    const auto fresh = ScratchpadDocument::decoded(QByteArray(R"({"pads":[],"selectedID":"00000000-0000-4000-8000-000000000001"})"),
                                                   QStringLiteral("Scratchpad"));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->names(), QStringList{QStringLiteral("Scratchpad 1")});
}

TEST(ScratchpadSupport, ValueRules) {
    const struct {
        double in;
        double out;
    } opacities[] = {{1.5, 1}, {-0.2, 0}, {0, 0}, {0.35, 0.35}, {1, 1},
                     {std::numeric_limits<double>::quiet_NaN(), 1}, {-std::numeric_limits<double>::infinity(), 1}};
    for (const auto& c : opacities)
        EXPECT_EQ(ScratchpadSupport::sanitizedBackgroundOpacity(c.in), c.out) << c.in;

    const QTimeZone berlin(3600); // one hour ahead of UTC, as Berlin in March
    const QDateTime evening(QDate(2025, 3, 7), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(ScratchpadSupport::exportFileName(QStringLiteral("Ideas/2: plan"), QDateTime(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC), berlin),
              QStringLiteral("Ideas-2- plan 2025-03-07.txt"));
    EXPECT_EQ(ScratchpadSupport::exportFileName(QStringLiteral("x"), evening, berlin), QStringLiteral("x 2025-03-08.txt"))
        << "the date is the local one";
    EXPECT_EQ(ScratchpadSupport::exportFileName(QStringLiteral(" \n"), evening, QTimeZone::utc()), QStringLiteral(" 2025-03-07.txt"));

    EXPECT_FALSE(ScratchpadSupport::requiresCloseConfirmation(pad(1, QStringLiteral("A"))));
    EXPECT_TRUE(ScratchpadSupport::requiresCloseConfirmation(pad(1, QStringLiteral("A"), QStringLiteral(" "), 1.0)));
}

TEST(ScratchpadFocusedTabShortcut, KeysToActions) {
    using A = ScratchpadFocusedTabShortcut::Action;
    const struct {
        std::optional<QString> characters;
        bool commandOnly;
        bool canCreate;
        bool canClose;
        std::optional<A> expected;
    } cases[] = {
        {QStringLiteral("t"), true, true, true, A::createPad},
        {QStringLiteral("T"), true, true, true, A::createPad}, // Caps Lock
        {QStringLiteral("t"), false, true, true, std::nullopt}, // Shift or another modifier also held
        {QStringLiteral("t"), true, false, true, std::nullopt}, // twelve tabs
        {QStringLiteral("w"), true, true, true, A::closeSelectedPad},
        {QStringLiteral("W"), true, true, false, A::hidePad}, // the last tab, with Caps Lock
        {QStringLiteral("w"), true, true, false, A::hidePad},
        {QStringLiteral("w"), false, true, true, std::nullopt},
        {QStringLiteral("n"), true, true, true, std::nullopt},
        {QString(), true, true, true, std::nullopt},
        {std::nullopt, true, true, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScratchpadFocusedTabShortcut::action(c.characters, c.commandOnly, c.canCreate, c.canClose), c.expected)
            << (c.characters ? c.characters->toStdString() : "none") << c.commandOnly << c.canCreate << c.canClose;
}
