#pragma once

#include <QtCore/QStringList>

// The executable's one entry: maintenance modes that run to completion and end the process, the
// registration of the settings defaults, and then the graphical application.
namespace ProcessEntry {

enum class Mode {
    SuperKeyMappingCleanup,   // "--super-key-mapping-cleanup"
    MouseAccelerationCleanup, // "--mouse-acceleration-cleanup"
    SelfTest,                 // "--selftest"
    Sensors,                  // "--sensors"
    MonitorDump,              // "--monitor-dump"
    MonitorTop,               // "--monitor-top"
    Uninstall,                // "--uninstall"
    Interface,                // none of them: the menu-bar application
};

// The mode the arguments ask for: the switches are whole arguments anywhere on the command line,
// and the first one present in the order above decides.
Mode modeFor(const QStringList& arguments);

// Runs the process and returns its exit status.
int main(int argc, char** argv);

} // namespace ProcessEntry
