#include "SettingsTestSupport.h"
#include "platform/settings/PlistCodec.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSize>
#include <QtCore/QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace platform;
using PlistCodec::Error;
namespace bin = settingstest::bin;

namespace {

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

Result<QVariant, Error> throughXml(const QVariant& value) {
    const auto xml = PlistCodec::encodeXml(value);
    if (!xml)
        return Result<QVariant, Error>::failure(xml.error());
    return PlistCodec::decode(xml.value());
}

QVariant nested(int levels) {
    QVariant value = QVariant(qlonglong(1));
    for (int i = 0; i < levels; ++i)
        value = QVariantList{value};
    return value;
}

std::string show(const QVariant& value) {
    QString text;
    QDebug(&text) << value;
    return text.toStdString();
}

} // namespace

TEST(PlistCodec, ValuesRoundTripThroughXmlWithTheirTypes) {
    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(static_cast<char>(i));
    const QVariant values[] = {
        true,
        false,
        qlonglong(0),
        qlonglong(1), // not true
        qlonglong(-1),
        std::numeric_limits<qlonglong>::min(),
        std::numeric_limits<qlonglong>::max(),
        1.0, // stays a Double
        -2.5,
        0.1,
        1e300,
        5e-324,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("ünïcødé 😀 ×…⌘"),
        QStringLiteral("<&>]]>\"' &amp; &#65;"),
        QStringLiteral("tab\tline\nreturn\r\nlone\rend"),
        QStringLiteral("\x01 control \x1f"),
        QStringLiteral("noncharacters \uFFFE\uFFFF"),
        QStringLiteral("  spaces kept  "),
        QByteArray(),
        allBytes,
        utc(2024, 2, 29, 13, 14, 15),
        QVariantList(),
        QVariantList{true, qlonglong(1), 1.0, QStringLiteral("1"), QByteArray("1"), QVariantList{QVariantList{}}},
        QVariantMap(),
        QVariantMap{{QString(), QStringLiteral("empty key")},
                    {QStringLiteral("<&> key"), QVariantMap{{QStringLiteral("inner"), QVariantList{false}}}},
                    {QStringLiteral("ключ"), QVariantMap()}},
    };
    for (const QVariant& value : values) {
        const auto decoded = throughXml(value);
        ASSERT_TRUE(decoded) << show(value) << " error " << int(decoded.error());
        EXPECT_TRUE(Plist::equal(decoded.value(), value)) << show(value) << " came back as " << show(decoded.value());
    }

    const auto nan = throughXml(std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(nan);
    EXPECT_EQ(Plist::typeOf(nan.value()), Plist::Type::Double);
    EXPECT_TRUE(std::isnan(nan.value().toDouble()));
}

TEST(PlistCodec, CloseFormsAreWrittenInTheirCanonicalForm) {
    const QDateTime inBerlin(QDate(2024, 6, 1), QTime(12, 0), QTimeZone("Europe/Berlin"));
    const struct {
        QVariant in;
        QVariant out;
    } cases[] = {
        {int(7), qlonglong(7)},
        {float(0.5f), 0.5},
        {QStringList{QStringLiteral("a"), QStringLiteral("b")}, QVariantList{QStringLiteral("a"), QStringLiteral("b")}},
        {QVariantHash{{QStringLiteral("k"), uint(3)}}, QVariantMap{{QStringLiteral("k"), qlonglong(3)}}},
        {inBerlin, utc(2024, 6, 1, 10)},
        {-0.0, 0.0}, // the XML form drops the sign of zero
    };
    for (const auto& c : cases) {
        const auto decoded = throughXml(c.in);
        ASSERT_TRUE(decoded) << show(c.in);
        EXPECT_TRUE(Plist::equal(decoded.value(), c.out)) << show(c.in) << " came back as " << show(decoded.value());
    }
}

TEST(PlistCodec, DatesKeepWholeSecondsInXmlAndMillisecondsInBinary) {
    const struct {
        QDateTime in;
        QDateTime back;
    } xml[] = {
        {utc(2020, 5, 6, 7, 8, 9), utc(2020, 5, 6, 7, 8, 9)},
        {utc(2020, 5, 6, 7, 8, 9, 999), utc(2020, 5, 6, 7, 8, 9)},      // rounded down
        {utc(2000, 12, 31, 23, 59, 59, 500), utc(2000, 12, 31, 23, 59, 59)}, // before 2001, still down
        {utc(1969, 12, 31, 23, 59, 59, 1), utc(1969, 12, 31, 23, 59, 59)},
        {utc(1900, 1, 1), utc(1900, 1, 1)}, // beyond 32-bit seconds from 2001
        {utc(2100, 1, 1), utc(2100, 1, 1)},
        {utc(1, 1, 1), utc(1, 1, 1)},
        {utc(999, 3, 4, 5, 6, 7), utc(999, 3, 4, 5, 6, 7)},
        {utc(9999, 12, 31, 23, 59, 59, 999), utc(9999, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : xml) {
        const auto decoded = throughXml(c.in);
        ASSERT_TRUE(decoded) << c.in.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(decoded.value().toDateTime(), c.back) << c.in.toString(Qt::ISODateWithMs).toStdString();
    }
    // Four-digit years, as every reader of the form expects.
    EXPECT_TRUE(PlistCodec::encodeXml(utc(999, 3, 4, 5, 6, 7)).value().contains("<date>0999-03-04T05:06:07Z</date>"));

    const struct {
        double secondsSince2001;
        QDateTime back;
    } binary[] = {
        {610441689.123456, utc(2020, 5, 6, 7, 8, 9, 123)},
        {610441689.9996, utc(2020, 5, 6, 7, 8, 10)}, // to the nearest millisecond
        {-0.5, utc(2000, 12, 31, 23, 59, 59, 500)},
        {-1.75, utc(2000, 12, 31, 23, 59, 58, 250)},
        {3124137600.0, utc(2100, 1, 1)},
    };
    for (const auto& c : binary) {
        const auto decoded = PlistCodec::decode(bin::plist({bin::date(c.secondsSince2001)}));
        ASSERT_TRUE(decoded) << c.secondsSince2001;
        EXPECT_EQ(decoded.value().toDateTime(), c.back) << c.secondsSince2001;
    }
}

TEST(PlistCodec, IntegersBeyondTheSignedRangeAreRefused) {
    const struct {
        QByteArray bytes;
        std::optional<qlonglong> value;
    } cases[] = {
        {"<plist><integer>-9223372036854775808</integer></plist>", std::numeric_limits<qlonglong>::min()},
        {"<plist><integer>9223372036854775807</integer></plist>", std::numeric_limits<qlonglong>::max()},
        {"<plist><integer>9223372036854775808</integer></plist>", std::nullopt},
        {"<plist><integer>18446744073709551615</integer></plist>", std::nullopt},
        {bin::plist({bin::int8(-1)}), -1},
        {bin::plist({bin::int16(std::numeric_limits<quint64>::max())}), std::nullopt},
        {bin::plist({bin::int16(quint64(1) << 63)}), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto decoded = PlistCodec::decode(c.bytes);
        if (c.value) {
            ASSERT_TRUE(decoded) << c.bytes.toHex().toStdString();
            EXPECT_TRUE(Plist::equal(decoded.value(), *c.value)) << c.bytes.toHex().toStdString();
        } else {
            ASSERT_FALSE(decoded) << c.bytes.toHex().toStdString();
            EXPECT_EQ(decoded.error(), Error::IntegerOutOfRange) << c.bytes.toHex().toStdString();
        }
    }
}

TEST(PlistCodec, RefusesToWriteWhatHasNoPropertyListForm) {
    const struct {
        const char* name;
        QVariant value;
        Error error;
    } cases[] = {
        {"text with U+0000", QString(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")), Error::InvalidText},
        {"key with U+0000", QVariantMap{{QString(QChar(u'\0')), true}}, Error::InvalidText},
        {"lone surrogate", QString(QChar(0xD800)), Error::InvalidText},
        {"year 10000", utc(9999, 12, 31).addDays(1), Error::DateOutOfRange},
        {"before year 1", utc(1, 1, 1).addMSecs(-1), Error::DateOutOfRange},
        {"no plist type", QVariant(QSize(1, 2)), Error::UnsupportedType},
        {"no plist type inside", QVariantList{true, QVariant(QSize(1, 2))}, Error::UnsupportedType},
        {"invalid", QVariant(), Error::UnsupportedType},
        {"too deep", nested(PlistCodec::maximumDepth + 1), Error::TooDeep},
    };
    for (const auto& c : cases) {
        const auto xml = PlistCodec::encodeXml(c.value);
        ASSERT_FALSE(xml) << c.name;
        EXPECT_EQ(xml.error(), c.error) << c.name;
    }
    EXPECT_TRUE(throughXml(nested(PlistCodec::maximumDepth)));
}

TEST(PlistCodec, MalformedAndHostileDocumentsGiveTypedErrors) {
    const QByteArray deepArrays = QByteArray("<plist>") + QByteArray("<array>").repeated(100000);
    const int over = PlistCodec::maximumDepth + 1;
    // Closing tags inside a comment do not hide the depth.
    const QByteArray hiddenDepth = QByteArray("<plist>") + QByteArray("<array>").repeated(300) + "<!--"
                                   + QByteArray("</array>").repeated(300) + "-->" + QByteArray("<array>").repeated(300);
    // Each object an array holding the next one twice: 60 levels expand to 2^60 values.
    QList<QByteArray> fanOut;
    for (int i = 0; i < 59; ++i)
        fanOut.append(bin::array({quint32(i + 1), quint32(i + 1)}));
    fanOut.append(bin::int8(1));
    QByteArray badTrailer = bin::plist({bin::int8(1)});
    badTrailer.replace(badTrailer.size() - 24, 8, bin::bigEndian(quint64(1) << 40, 8)); // object count
    // A chain of 300 levels reached first near the top, then again 250 levels down.
    QList<QByteArray> sharedDeep{bin::array({1, 302})};
    for (quint32 i = 1; i <= 300; ++i)
        sharedDeep.append(bin::array({i + 1}));
    sharedDeep.append(bin::int8(1));
    for (quint32 i = 302; i < 551; ++i)
        sharedDeep.append(bin::array({i + 1}));
    sharedDeep.append(bin::array({1}));

    const struct {
        const char* name;
        QByteArray bytes;
        Error error;
    } cases[] = {
        {"empty", QByteArray(), Error::Malformed},
        {"text", "hello, world", Error::Malformed},
        {"truncated XML", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>1</int", Error::Malformed},
        {"mismatched tags", "<plist><array><true/></dict></plist>", Error::Malformed},
        {"header only", "bplist00", Error::Malformed},
        {"binary with a broken trailer", badTrailer, Error::Malformed},
        {"truncated binary", bin::plist({bin::ascii("abc")}).chopped(5), Error::Malformed},
        {"reference out of range", bin::plist({bin::array({7})}), Error::Malformed},
        {"cycle", bin::plist({bin::array({0})}), Error::Malformed},
        {"indirect cycle", bin::plist({bin::array({1}), bin::dict({2}, {0}), bin::ascii("k")}), Error::Malformed},
        {"key with U+0000", bin::plist({bin::dict({1}, {2}), bin::ascii(QByteArray("a\0b", 3)), bin::int8(1)}),
         Error::Malformed},
        {"key that is no text", bin::plist({bin::dict({1}, {1}), bin::int8(1)}), Error::Malformed},
        {"XML with a zero byte", QByteArray("<plist><dict><key>a") + '\0' + "b</key><true/></dict></plist>", Error::Malformed},
        // Ill-formed text that libplist would read with parts lost or changed.
        {"invalid UTF-8", "<plist><string>caf\xe9</string></plist>", Error::Malformed},
        {"overlong UTF-8", "<plist><string>\xc0\xaf</string></plist>", Error::Malformed},
        {"UTF-8 of a surrogate", "<plist><string>\xed\xa0\x80</string></plist>", Error::Malformed},
        {"text after the root", "<plist><true/></plist>junk", Error::Malformed},
        {"a second root", "<plist><true/></plist><plist><false/></plist>", Error::Malformed},
        {"two values in plist", "<plist><true/><false/></plist>", Error::Malformed},
        {"no closing plist", "<plist><dict><key>a</key><true/></dict>", Error::Malformed},
        {"an unclosed attribute", "<plist><string a='1>x</string></plist>", Error::Malformed},
        {"a key without its value", "<plist><dict><key>a</key><true/><key>b</key></dict></plist>", Error::Malformed},
        {"a key in an array", "<plist><array><key>k</key></array></plist>", Error::Malformed},
        {"an unknown element", "<plist><dict><key>a</key><bogus/></dict></plist>", Error::Malformed},
        {"text in true", "<plist><true>no</true></plist>", Error::Malformed},
        {"an integer with junk", "<plist><integer>12abc</integer></plist>", Error::Malformed},
        {"an empty integer", "<plist><integer></integer></plist>", Error::Malformed},
        {"a real with junk", "<plist><real>1.5e3x</real></plist>", Error::Malformed},
        {"a date that is none", "<plist><date>garbage</date></plist>", Error::Malformed},
        {"data that is no base64", "<plist><data>!!!</data></plist>", Error::Malformed},
        {"an undeclared entity", "<plist><string>&nbsp;</string></plist>", Error::Malformed},
        {"a declared entity", "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><string>&e;</string></plist>", Error::Malformed},
        {"keyed-archive UID", bin::plist({bin::array({1}), bin::uid(3)}), Error::UnsupportedType},
        {"date beyond year 9999", bin::plist({bin::date(1e300)}), Error::DateOutOfRange},
        {"date not a number", bin::plist({bin::date(std::numeric_limits<double>::quiet_NaN())}), Error::DateOutOfRange},
        {"deep binary", bin::chain(over), Error::TooDeep},
        {"very deep binary", bin::chain(100000), Error::TooDeep},
        {"shared object nested deep", bin::plist(sharedDeep), Error::TooDeep},
        {"shared objects expanding without end", bin::plist(fanOut), Error::TooLarge},
        {"deep XML, unclosed", deepArrays, Error::TooDeep},
        {"deep XML, closed", deepArrays + QByteArray("</array>").repeated(100000) + "</plist>", Error::TooDeep},
        {"deep XML behind a comment", hiddenDepth, Error::TooDeep},
    };
    for (const auto& c : cases) {
        const auto decoded = PlistCodec::decode(c.bytes);
        ASSERT_FALSE(decoded) << c.name;
        EXPECT_EQ(decoded.error(), c.error) << c.name;
    }

    // Shared objects are fine until their copies grow too many.
    QList<QByteArray> shallowFanOut;
    for (int i = 0; i < 40; ++i)
        shallowFanOut.append(bin::array(QList<quint32>(8, quint32(i + 1))));
    shallowFanOut.append(bin::int8(1));
    const auto expanded = PlistCodec::decode(bin::plist(shallowFanOut));
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.error(), Error::TooLarge);
    const auto shared = PlistCodec::decode(bin::plist({bin::array({1, 1, 1}), bin::ascii("same")}));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared.value().toList().size(), 3);

    // Nesting right at the limit is read, in both forms.
    EXPECT_TRUE(PlistCodec::decode(bin::chain(PlistCodec::maximumDepth)));
    const int limit = PlistCodec::maximumDepth;
    EXPECT_TRUE(PlistCodec::decode(QByteArray("<plist>") + QByteArray("<array>").repeated(limit)
                                   + QByteArray("</array>").repeated(limit) + "</plist>"));
}

TEST(PlistCodec, ReadsTheXmlFormsOtherWritersUse) {
    const struct {
        const char* name;
        QByteArray xml;
        QVariant value;
    } cases[] = {
        {"declaration and doctype",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><true/></plist>\n",
         true},
        {"no plist element", "<dict><key>a</key><integer>1</integer></dict>", QVariantMap{{"a", qlonglong(1)}}},
        {"comments and white space", "<plist>\n  <!-- c -->\n  <array> <string>a<!-- x -->b</string> </array>\n</plist>",
         QVariantList{QStringLiteral("ab")}},
        {"CDATA and character references", "<plist><string><![CDATA[<a>]]>&#x41;&amp;</string></plist>",
         QStringLiteral("<a>A&")},
        {"numbers as other writers put them",
         "<plist><array><integer> -7 </integer><integer>0x1F</integer><real>inf</real><real>-1.5E-3</real>"
         "<real>.5</real></array></plist>",
         QVariantList{qlonglong(-7), qlonglong(31), std::numeric_limits<double>::infinity(), -1.5e-3, 0.5}},
        {"data across lines", "<plist><data>\n\tAAH/\n</data></plist>", QByteArray("\x00\x01\xff", 3)},
        {"empty containers", "<plist><dict><key>a</key><array/><key>b</key><dict/></dict></plist>",
         QVariantMap{{"a", QVariantList{}}, {"b", QVariantMap{}}}},
    };
    for (const auto& c : cases) {
        const auto decoded = PlistCodec::decode(c.xml);
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_TRUE(Plist::equal(decoded.value(), c.value)) << c.name << ": " << show(decoded.value());
    }
}

TEST(PlistCodec, SurvivesRandomAndTruncatedInput) {
    const QVariantMap sample{
        {QStringLiteral("flag"), true},
        {QStringLiteral("count"), qlonglong(-42)},
        {QStringLiteral("ratio"), 0.25},
        {QStringLiteral("name"), QStringLiteral("ünïcødé <&>")},
        {QStringLiteral("blob"), QByteArray("\x00\x01\xff", 3)},
        {QStringLiteral("when"), utc(2021, 1, 2, 3, 4, 5)},
        {QStringLiteral("list"), QVariantList{qlonglong(1), QVariantMap{{QStringLiteral("x"), false}}}},
    };
    const QByteArray xml = PlistCodec::encodeXml(sample).value();
    const QByteArray binary = bin::plist({
        bin::dict({1, 2, 3}, {4, 5, 6}),
        bin::ascii("a"), bin::ascii("b"), bin::ascii("c"),
        bin::array({7, 8, 9}), bin::int8(-7), bin::date(12.5),
        bin::ascii("text"), bin::int16(5), QByteArray("\x09", 1), // true
    });
    ASSERT_TRUE(PlistCodec::decode(binary));

    QRandomGenerator random(20240601); // fixed: a failure can be replayed
    QList<QByteArray> inputs;
    for (const QByteArray& seed : {xml, binary}) {
        for (qsizetype length = 0; length < seed.size(); length += std::max<qsizetype>(1, seed.size() / 60))
            inputs.append(seed.left(length));
        for (int i = 0; i < 150; ++i) {
            QByteArray mutated = seed;
            const int flips = 1 + random.bounded(8);
            for (int f = 0; f < flips; ++f)
                mutated[random.bounded(int(mutated.size()))] = static_cast<char>(random.bounded(256));
            inputs.append(mutated);
        }
    }
    for (int i = 0; i < 100; ++i) {
        QByteArray noise(1 + random.bounded(200), '\0');
        for (char& c : noise)
            c = static_cast<char>(random.bounded(256));
        inputs.append(noise);
        inputs.append(QByteArray("bplist00") + noise);
    }

    int accepted = 0;
    for (const QByteArray& input : inputs) {
        const auto decoded = PlistCodec::decode(input);
        if (decoded) {
            ++accepted;
            EXPECT_TRUE(Plist::isValid(decoded.value())) << input.toHex().toStdString();
        }
    }
    EXPECT_GT(accepted, 0); // the mutations are not all rejected wholesale
}

TEST(PlistCodec, ABinaryDocumentThatDeclaresMillionsOfObjectsIsRefusedInLittleMemory) {
    // 16 MiB: one array holding itself, and an offset table naming it again and again.
    constexpr qsizetype size = 16 * 1024 * 1024;
    QByteArray bytes("bplist00");
    bytes += QByteArray("\xA1\x00", 2);
    const quint64 tableOffset = static_cast<quint64>(bytes.size());
    const quint64 count = size - tableOffset - 32;
    bytes += QByteArray(static_cast<qsizetype>(count), '\x08');
    bytes += QByteArray(6, '\0') + QByteArray("\x01\x01", 2);
    bytes += bin::bigEndian(count, 8) + bin::bigEndian(0, 8) + bin::bigEndian(tableOffset, 8);
    ASSERT_EQ(bytes.size(), size);

    settingstest::resetPeakResident();
    const qint64 before = settingstest::peakResidentKiB();
    const auto decoded = PlistCodec::decode(bytes);
    const qint64 after = settingstest::peakResidentKiB();
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error(), Error::Malformed);
    ASSERT_GT(before, 0);
    std::printf("peak resident memory grew by %lld KiB\n", static_cast<long long>(after - before));
    EXPECT_LT(after - before, 32 * 1024);
}
