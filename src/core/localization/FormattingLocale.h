#pragma once

#include "core/localization/AppLanguage.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

// The locale that dates, times and numbers are formatted with: the interface language decides the
// language of month and weekday names, the user's own system decides everything regional (region,
// 12- or 24-hour clock, first day of the week).
class FormattingLocale {
public:
    enum class HourCycle { h11, h12, h23, h24 };

    // The regional settings of the user's system.
    struct System {
        QString region; // ISO 3166 code ("DE"); empty when the system locale names none
        HourCycle hourCycle = HourCycle::h23;
        Qt::DayOfWeek firstDayOfWeek = Qt::Monday;

        // The settings of a POSIX locale name as LC_TIME holds it ("de_DE.UTF-8", "en_US",
        // "sr_RS@latin", "C").
        static System fromPosixLocale(const QString& name);
        // The settings of the user's time locale: LC_ALL, else LC_TIME, else LANG (read once).
        static const System& current();
    };

    FormattingLocale(AppLanguage language, const System& system);

    // The locale as a BCP 47 tag with the hour cycle and first weekday as extensions
    // ("pt-DE-u-fw-mon-hc-h23").
    QString identifier() const { return m_identifier; }
    QString region() const { return m_system.region; }
    HourCycle hourCycle() const { return m_system.hourCycle; }
    Qt::DayOfWeek firstDayOfWeek() const { return m_system.firstDayOfWeek; }
    // The Qt locale of the same language and region, for numbers.
    QLocale numberLocale() const;

    // `dateTime` in its own time zone, written after a pattern skeleton that lists the fields
    // wanted ("EEEEMMMMd" weekday, month and day; "jmm" hour and minutes in the hour cycle above);
    // the locale arranges them and adds its words and punctuation.
    QString format(const QDateTime& dateTime, const QString& skeleton) const;

private:
    System m_system;
    QString m_identifier; // BCP 47
};
