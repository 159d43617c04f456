#include "core/localization/FormattingLocale.h"

#include <QtCore/QTimeZone>
#include <gtest/gtest.h>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out);

namespace {

// Tuesday 14 November 2023, 22:13 UTC.
const QDateTime tuesdayEvening = QDateTime(QDate(2023, 11, 14), QTime(22, 13), QTimeZone::utc());

} // namespace

TEST(FormattingLocale, SystemSettingsComeFromThePosixTimeLocale) {
    const struct {
        const char* name;
        QString region;
        FormattingLocale::HourCycle cycle;
        Qt::DayOfWeek firstDay;
    } table[] = {
        {"de_DE.UTF-8", QStringLiteral("DE"), FormattingLocale::HourCycle::h23, Qt::Monday},
        {"en_US.UTF-8", QStringLiteral("US"), FormattingLocale::HourCycle::h12, Qt::Sunday},
        {"en_GB", QStringLiteral("GB"), FormattingLocale::HourCycle::h23, Qt::Monday},
        {"pt_BR.utf8@euro", QStringLiteral("BR"), FormattingLocale::HourCycle::h23, Qt::Sunday},
        {"C.UTF-8", QString(), FormattingLocale::HourCycle::h23, Qt::Monday},
        {"POSIX", QString(), FormattingLocale::HourCycle::h23, Qt::Monday},
    };
    for (const auto& row : table) {
        const FormattingLocale::System system = FormattingLocale::System::fromPosixLocale(QLatin1String(row.name));
        EXPECT_EQ(system.region, row.region) << row.name;
        EXPECT_EQ(system.hourCycle, row.cycle) << row.name;
        EXPECT_EQ(system.firstDayOfWeek, row.firstDay) << row.name;
    }
}

TEST(FormattingLocale, PortugueseUnderAGerman24HourMondayFirstSystem) {
    const FormattingLocale locale(AppLanguage::ptBR, FormattingLocale::System::fromPosixLocale(QStringLiteral("de_DE.UTF-8")));
    EXPECT_EQ(locale.identifier(), QStringLiteral("pt-DE-u-fw-mon-hc-h23"));
    EXPECT_EQ(locale.region(), QStringLiteral("DE"));
    EXPECT_EQ(locale.firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(locale.hourCycle(), FormattingLocale::HourCycle::h23);
    // Portuguese names, a 24-hour clock.
    EXPECT_EQ(locale.format(tuesdayEvening, QStringLiteral("EEEEMMMMd")), QStringLiteral("terça-feira, 14 de novembro"));
    EXPECT_EQ(locale.format(tuesdayEvening, QStringLiteral("jmm")), QStringLiteral("22:13"));
    EXPECT_EQ(locale.numberLocale().language(), QLocale::Portuguese);
    EXPECT_EQ(locale.numberLocale().decimalPoint(), QStringLiteral(","));
}

TEST(FormattingLocale, GermanUnderAnAmerican12HourSystem) {
    const FormattingLocale locale(AppLanguage::de, FormattingLocale::System::fromPosixLocale(QStringLiteral("en_US.UTF-8")));
    EXPECT_EQ(locale.identifier(), QStringLiteral("de-US-u-fw-sun-hc-h12"));
    EXPECT_EQ(locale.firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(locale.format(tuesdayEvening, QStringLiteral("EEEE")), QStringLiteral("Dienstag"));
    const QString time = locale.format(tuesdayEvening, QStringLiteral("jmm"));
    EXPECT_TRUE(time.startsWith(QStringLiteral("10:13"))) << time.toStdString();
    EXPECT_TRUE(time.endsWith(QStringLiteral("PM"))) << time.toStdString();
}

TEST(FormattingLocale, TheLanguageKeepsItsScriptAndLosesItsRegion) {
    const FormattingLocale::System german = FormattingLocale::System::fromPosixLocale(QStringLiteral("de_DE"));
    // Traditional Chinese stays traditional in any region; simplified stays simplified.
    const FormattingLocale taiwan(AppLanguage::zhTW, german);
    EXPECT_EQ(taiwan.identifier(), QStringLiteral("zh-Hant-DE-u-fw-mon-hc-h23"));
    EXPECT_EQ(taiwan.format(tuesdayEvening, QStringLiteral("EEEE")), QStringLiteral("星期二"));
    EXPECT_EQ(FormattingLocale(AppLanguage::zhHans, german).identifier(), QStringLiteral("zh-Hans-DE-u-fw-mon-hc-h23"));
    EXPECT_EQ(FormattingLocale(AppLanguage::ja, german).identifier(), QStringLiteral("ja-DE-u-fw-mon-hc-h23"));

    // A system locale without a region takes the region away from en-US and pt-BR too.
    const FormattingLocale::System plain = FormattingLocale::System::fromPosixLocale(QStringLiteral("C"));
    EXPECT_EQ(FormattingLocale(AppLanguage::enUS, plain).identifier(), QStringLiteral("en-u-fw-mon-hc-h23"));
    EXPECT_EQ(FormattingLocale(AppLanguage::ptBR, plain).region(), QString());
}

TEST(FormattingLocale, TimesAreWrittenInTheirOwnTimeZone) {
    const FormattingLocale locale(AppLanguage::enUS, FormattingLocale::System::fromPosixLocale(QStringLiteral("en_GB")));
    EXPECT_EQ(locale.format(tuesdayEvening.toOffsetFromUtc(2 * 3600), QStringLiteral("EEEEjmm")), QStringLiteral("Wednesday 00:13"));
    EXPECT_EQ(locale.format(tuesdayEvening.toTimeZone(QTimeZone("America/New_York")), QStringLiteral("jmm")),
              QStringLiteral("17:13"));
}
