#include "core/localization/NotchActivityStrings.h"

QString NotchActivityStrings::phase(QStringView phaseName) const {
    if (phaseName == QLatin1String("timer"))
        return timer;
    if (phaseName == QLatin1String("focus"))
        return focus;
    if (phaseName == QLatin1String("shortBreak"))
        return shortBreak;
    if (phaseName == QLatin1String("longBreak"))
        return longBreak;
    if (phaseName == QLatin1String("stopwatch"))
        return stopwatch;
    return {};
}
