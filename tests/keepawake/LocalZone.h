#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <ctime>

namespace keepawaketest {

// The process's local time zone for one test ("Europe/Berlin"), given back afterwards.
struct LocalZone {
    explicit LocalZone(const char* zone) : m_old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        if (m_old.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_old);
        tzset();
    }
    QByteArray m_old;
};

inline QDateTime local(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

} // namespace keepawaketest
