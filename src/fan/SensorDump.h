#pragma once

#include "fan/TemperatureSensorSelector.h"

class QTextStream;
class SMCClient;

// The "--sensors" mode: lists the temperature sensors with their values and the role the
// temperature rules give each, then ends the process.
class SensorDump {
public:
    // Prints the table for `client` (none: the unavailable line) and gives the exit status.
    static int run(QTextStream& out, SMCClient* client,
                   CPUTemperaturePlatform platform = TemperatureSensorSelector::currentPlatform());
    // Opens the machine's sensors, prints to standard output and exits.
    [[noreturn]] static void runAndExit();
};
