#include "keepawake/KeepAwakeChoices.h"

#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeActiveIcon.h"
#include "keepawake/KeepAwakeIconTint.h"
#include "keepawake/KeepAwakeTexts.h"
#include "platform/settings/UserDefaults.h"

#include <algorithm>

namespace KeepAwakeChoices {

QStringList optionKeys() {
    return {DefaultsKey::keepAwakeAllowDisplaySleep, DefaultsKey::keepAwakeAutoStart,
            DefaultsKey::keepAwakePauseWhenLocked, DefaultsKey::keepAwakeMouseJiggleEnabled};
}

QStringList jiggleIntervalTitles() {
    QStringList titles;
    for (qint64 minutes : Defaults::allowedKeepAwakeMouseJiggleIntervals)
        titles << KeepAwakeTexts::jiggleIntervalLabel(int(minutes));
    return titles;
}

int jiggleIntervalIndex(const platform::UserDefaults& defaults) {
    const qint64 minutes =
        Defaults::sanitizedKeepAwakeMouseJiggleInterval(defaults.integerValue(DefaultsKey::keepAwakeMouseJiggleInterval));
    const auto& allowed = Defaults::allowedKeepAwakeMouseJiggleIntervals;
    return int(std::find(allowed.begin(), allowed.end(), minutes) - allowed.begin());
}

void setJiggleIntervalIndex(platform::UserDefaults& defaults, int index) {
    const auto& allowed = Defaults::allowedKeepAwakeMouseJiggleIntervals;
    if (index >= 0 && index < int(allowed.size()))
        defaults.setValue(DefaultsKey::keepAwakeMouseJiggleInterval, qlonglong(allowed[size_t(index)]));
}

void repairStoredChoices(platform::UserDefaults& d, bool batteryLimitToo) {
    d.setValue(DefaultsKey::defaultDuration, Defaults::sanitizedDefaultDuration(d.integerValue(DefaultsKey::defaultDuration)));
    if (batteryLimitToo)
        d.setValue(DefaultsKey::batteryLimit, Defaults::sanitizedBatteryLimit(d.integerValue(DefaultsKey::batteryLimit)));
    d.setValue(DefaultsKey::keepAwakeIconTint, rawValue(currentKeepAwakeIconTint(d)));
    d.setValue(DefaultsKey::keepAwakeActiveIcon, rawValue(currentKeepAwakeActiveIcon(d)));
    d.setValue(DefaultsKey::keepAwakeMouseJiggleInterval,
               Defaults::sanitizedKeepAwakeMouseJiggleInterval(d.integerValue(DefaultsKey::keepAwakeMouseJiggleInterval)));
}

} // namespace KeepAwakeChoices
