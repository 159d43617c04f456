#pragma once

#include <QtCore/QStringList>

namespace platform {
class UserDefaults;
}

// The stored keep-awake choices that the card and the Energy page both offer.
namespace KeepAwakeChoices {

// The nudge intervals as the menus list them, and the stored one's place among them.
QStringList jiggleIntervalTitles();
int jiggleIntervalIndex(const platform::UserDefaults& defaults);
void setJiggleIntervalIndex(platform::UserDefaults& defaults, int index);

// Writes the default duration, the icon and its tint and the nudge interval back as their
// sanitizers read them (and the battery limit, for the Energy page), also when unchanged, so the
// pickers always find their value among their choices.
void repairStoredChoices(platform::UserDefaults& defaults, bool batteryLimitToo);

// The options both show as switches, bound by key: display sleep, launch, pause while locked and
// the pointer nudge.
QStringList optionKeys();

} // namespace KeepAwakeChoices
