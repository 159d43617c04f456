#include "core/localization/FormattingLocale.h"

#include <QtCore/QTimeZone>

#include <memory>
#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/localebuilder.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace {

QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

FormattingLocale::HourCycle hourCycle(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return FormattingLocale::HourCycle::h23;
    switch (generator->getDefaultHourCycle(status)) {
    case UDAT_HOUR_CYCLE_11:
        return FormattingLocale::HourCycle::h11;
    case UDAT_HOUR_CYCLE_12:
        return FormattingLocale::HourCycle::h12;
    case UDAT_HOUR_CYCLE_24:
        return FormattingLocale::HourCycle::h24;
    default:
        return FormattingLocale::HourCycle::h23;
    }
}

Qt::DayOfWeek firstDayOfWeek(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
    if (U_FAILURE(status))
        return Qt::Monday;
    const UCalendarDaysOfWeek day = calendar->getFirstDayOfWeek(status);
    // ICU counts from Sunday = 1, Qt from Monday = 1.
    return day == UCAL_SUNDAY ? Qt::Sunday : Qt::DayOfWeek(int(day) - 1);
}

const char* hourCycleKeyword(FormattingLocale::HourCycle cycle) {
    switch (cycle) {
    case FormattingLocale::HourCycle::h11:
        return "h11";
    case FormattingLocale::HourCycle::h12:
        return "h12";
    case FormattingLocale::HourCycle::h24:
        return "h24";
    case FormattingLocale::HourCycle::h23:
        break;
    }
    return "h23";
}

const char* weekdayKeyword(Qt::DayOfWeek day) {
    static const char* const names[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    return names[int(day) - 1];
}

std::string likelyScript(const std::string& tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    locale.addLikelySubtags(status);
    return U_SUCCESS(status) ? std::string(locale.getScript()) : std::string();
}

icu::Locale icuLocale(const QString& identifier) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(identifier.toStdString(), status);
    return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

} // namespace

FormattingLocale::System FormattingLocale::System::fromPosixLocale(const QString& name) {
    // language[_territory][.codeset][@modifier]
    QString base = name.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    if (base == QLatin1String("C") || base == QLatin1String("POSIX"))
        base.clear();
    const QString language = base.section(QLatin1Char('_'), 0, 0).toLower();
    const QString territory = base.section(QLatin1Char('_'), 1, 1).toUpper();

    System system;
    // The C locale writes times on a 24-hour clock (%H:%M:%S); weeks start on Monday as in ISO 8601.
    if (language.isEmpty())
        return system;
    const bool validTerritory = territory.size() == 2 && territory.at(0).isLetter() && territory.at(1).isLetter();
    system.region = validTerritory ? territory : QString();
    const icu::Locale locale(language.toLatin1().constData(), system.region.toLatin1().constData());
    system.hourCycle = ::hourCycle(locale);
    system.firstDayOfWeek = ::firstDayOfWeek(locale);
    return system;
}

const FormattingLocale::System& FormattingLocale::System::current() {
    // The environment does not change while the process runs.
    static const System system = [] {
        for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
            const QString value = qEnvironmentVariable(variable);
            if (!value.isEmpty())
                return fromPosixLocale(value);
        }
        return fromPosixLocale(QStringLiteral("C"));
    }();
    return system;
}

FormattingLocale::FormattingLocale(AppLanguage language, const System& system) : m_system(system) {
    const std::string tag = AppLanguageSupport::rawValue(language).toStdString();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale own = icu::Locale::forLanguageTag(tag, status);
    // The region is replaced by the system's. A script that the language's own region implied
    // stays (zh-TW is written in traditional characters in any region).
    std::string script = own.getScript();
    if (script.empty()) {
        const std::string implied = likelyScript(tag);
        if (implied != likelyScript(own.getLanguage()))
            script = implied;
    }
    icu::LocaleBuilder builder;
    builder.setLanguage(own.getLanguage())
        .setScript(script)
        .setRegion(m_system.region.toStdString())
        .setUnicodeLocaleKeyword("hc", hourCycleKeyword(m_system.hourCycle))
        .setUnicodeLocaleKeyword("fw", weekdayKeyword(m_system.firstDayOfWeek));
    status = U_ZERO_ERROR;
    const icu::Locale composed = builder.build(status);
    status = U_ZERO_ERROR;
    m_identifier = QString::fromStdString(composed.toLanguageTag<std::string>(status));
}

QLocale FormattingLocale::numberLocale() const {
    return QLocale(m_identifier.section(QLatin1String("-u-"), 0, 0));
}

QString FormattingLocale::format(const QDateTime& dateTime, const QString& skeleton) const {
    const icu::Locale locale = icuLocale(m_identifier);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return {};
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    icu::SimpleDateFormat formatter(pattern, locale, status);
    if (U_FAILURE(status))
        return {};
    if (dateTime.timeSpec() == Qt::OffsetFromUTC || dateTime.timeSpec() == Qt::UTC) {
        formatter.adoptTimeZone(new icu::SimpleTimeZone(dateTime.offsetFromUtc() * 1000, "offset"));
    } else {
        const QByteArray zone = dateTime.timeSpec() == Qt::TimeZone ? dateTime.timeZone().id() : QTimeZone::systemTimeZoneId();
        formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.constData())));
    }
    icu::UnicodeString text;
    formatter.format(UDate(dateTime.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}
