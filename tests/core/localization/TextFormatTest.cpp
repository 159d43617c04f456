#include "core/localization/TextFormat.h"

#include <gtest/gtest.h>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

struct FillCase {
    const char* name;
    QString format;
    QVariantList arguments;
    QString expected;
};

QLocale german() { return QLocale(QLocale::German, QLocale::Germany); }

} // namespace

TEST(TextFormat, FillsEveryPlaceholderFormAndLeavesTheRestAsWritten) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const FillCase cases[] = {
        {"texts in order", QStringLiteral("%@ is open; set %@ to show it."), {QStringLiteral("Bar"), QStringLiteral("Ice")},
         QStringLiteral("Bar is open; set Ice to show it.")},
        {"whole numbers", QStringLiteral("%d of %d selected"), {3, 7}, QStringLiteral("3 of 7 selected")},
        {"long forms and negatives", QStringLiteral("%ld, %lld, %i"), {qint64(-5), qint64(1) << 40, 0},
         QStringLiteral("-5, 1099511627776, 0")},
        {"positions swap the order", QStringLiteral("%2$@ before %1$@"), {QStringLiteral("one"), QStringLiteral("two")},
         QStringLiteral("two before one")},
        {"a position used twice", QStringLiteral("%1$d and %1$d"), {4}, QStringLiteral("4 and 4")},
        {"precision, printf rounding (halves to even)", QStringLiteral("%.2f | %.0f | %.0f | %f"), {1.005, 12.5, 13.5, 0.5},
         QStringLiteral("1.00 | 12 | 14 | 0.500000")},
        {"percent signs", QStringLiteral("100%% of %d%%"), {9}, QStringLiteral("100% of 9%")},
        {"a lone percent sign is text", QStringLiteral("Reset to 100% % now"), {}, QStringLiteral("Reset to 100% % now")},
        {"unknown conversions stay", QStringLiteral("%s %x %5d %"), {1, 2}, QStringLiteral("%s %x %5d %")},
        {"a missing argument leaves its placeholder", QStringLiteral("%@ and %@"), {QStringLiteral("a")},
         QStringLiteral("a and %@")},
        {"position zero is no placeholder", QStringLiteral("%0$@"), {QStringLiteral("a")}, QStringLiteral("%0$@")},
        {"a number for %@ shows as text", QStringLiteral("[%@]"), {42}, QStringLiteral("[42]")},
        {"outside texts are never read as formats", QStringLiteral("%@"), {QStringLiteral("50%d %@")},
         QStringLiteral("50%d %@")},
    };
    for (const FillCase& c : cases)
        EXPECT_EQ(TextFormat::fill(c.format, c.arguments, english), c.expected) << c.name;
}

TEST(TextFormat, NumbersTakeTheLanguagesDecimalSignButNoGrouping) {
    EXPECT_EQ(TextFormat::fill(QStringLiteral("%.2f GB"), {1234.5}, german()), QStringLiteral("1234,50 GB"));
    EXPECT_EQ(TextFormat::fill(QStringLiteral("%d"), {12345}, german()), QStringLiteral("12345"));
    EXPECT_EQ(TextFormat::fill(QStringLiteral("%.1f"), {-0.25}, german()), QStringLiteral("-0,2"));
}
