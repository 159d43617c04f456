#pragma once

#include "core/features/AppModule.h"

// Bluetooth off during sleep in the application: the feature's runtime binding and its section on
// the Energy settings page.
class BluetoothSleepModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
