#include "platform/core/Clock.h"

namespace platform {

namespace {
const QDateTime& referenceDate() {
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}
} // namespace

double Clock::absoluteTime() const { return absoluteTime(now()); }

double Clock::absoluteTime(const QDateTime& date) {
    return static_cast<double>(referenceDate().msecsTo(date)) / 1000.0;
}

} // namespace platform
