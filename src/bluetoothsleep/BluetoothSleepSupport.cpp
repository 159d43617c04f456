#include "bluetoothsleep/BluetoothSleepSupport.h"

namespace BluetoothSleepSupport {

SleepPlan sleepPlan(bool isPoweredOn, bool restoresOnWake) { return {isPoweredOn, isPoweredOn && restoresOnWake}; }

bool restores(bool owesRestore, const std::function<bool()>& isPoweredOn) { return owesRestore && !isPoweredOn(); }

} // namespace BluetoothSleepSupport
