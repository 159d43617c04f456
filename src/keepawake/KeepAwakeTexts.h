#pragma once

#include "core/localization/Strings.h"
#include "keepawake/KeepAwakeAutomationCondition.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <optional>

// The texts keep awake composes: the automation status and caption, the remaining time, the
// duration and nudge-interval choices.
namespace KeepAwakeTexts {

// The conditions' raw values, in case order.
QStringList rawValues(const KeepAwakeAutomationConditions& conditions);
// Why an automatic session runs, in the current interface language.
QString activeStatus(const KeepAwakeAutomationConditions& conditions);

// The time left until `until`, in fixed formats that are not translated: "1 h 05 min" from an
// hour on (hours not capped), "12 min 07 s" from a minute on, else "7 s"; a past end is "0 s".
QString remainingText(const QDateTime& until, const QDateTime& now);

// The default-duration choices in minutes (0: no end), and their titles.
inline constexpr std::array<int, 7> durationChoices{15, 30, 60, 120, 240, 480, 0};
QString durationTitle(int minutes, const Strings& strings);
// The status menu's "Activate for…" choices: the same minutes, with "Indefinitely" for no end.
inline constexpr std::array<int, 7> menuDurations = durationChoices;
QString menuDurationTitle(int minutes, const Strings& strings);

// The pointer-nudge intervals and their label ("5 min", not translated).
QString jiggleIntervalLabel(int minutes);

// What a session is doing, as the card and the settings page say it: the normal rules while none
// runs, why an automatic one runs, "until you turn it off", or "Ends in" and the time left.
QString sessionStatus(bool active, bool automatic, const KeepAwakeAutomationConditions& conditions,
                      const std::optional<QDateTime>& endDate, const QDateTime& now);

} // namespace KeepAwakeTexts
