#pragma once

#include <functional>

// The two decisions of switching Bluetooth off during sleep.
namespace BluetoothSleepSupport {

struct SleepPlan {
    bool powersOff = false;   // switch the controller off now
    bool owesRestore = false; // switch it back on at wake
    friend bool operator==(const SleepPlan&, const SleepPlan&) = default;
};

// A controller that is on goes off; it is owed back only when the user wants it back.
SleepPlan sleepPlan(bool isPoweredOn, bool restoresOnWake);

// True when a restore is owed and the controller is still off; the controller is read only when
// a restore is owed.
bool restores(bool owesRestore, const std::function<bool()>& isPoweredOn);

} // namespace BluetoothSleepSupport
