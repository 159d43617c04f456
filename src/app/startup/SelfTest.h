#pragma once

#include "monitor/DiskSampler.h"
#include "monitor/NetworkSampler.h"
#include "platform/core/Bundle.h"
#include "platform/core/SystemRoot.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <memory>
#include <optional>

class QTextStream;
class SMCClient;

namespace platform {
class PowerInhibit;
class UserDefaults;
} // namespace platform

// `quorvelle --selftest`: checks that the application can read the machine it runs on, without
// starting the interface, and prints a verdict.
class SelfTest {
public:
    // What the checks read; the defaults are the machine's own services.
    struct Environment {
        platform::UserDefaults* defaults = nullptr;
        // What the settings file holds for a key, read anew from the disk; when empty, the store's
        // own word that its save worked counts.
        std::function<QVariant(const QString& key)> readStoredValue;
        platform::PowerInhibit* power = nullptr;
        platform::SystemRoot root = platform::SystemRoot::current();
        DiskSampler::StatFileSystem statFileSystem; // statvfs when empty
        std::function<std::unique_ptr<SMCClient>()> openSMC;
        // The network byte counters; NetworkSampler::readCounters of `root` when empty.
        std::function<std::optional<NetworkCounters>()> readNetworkCounters;
        // How many live entries the system shortcut table has; none when it cannot be read.
        std::function<std::optional<qsizetype>()> systemShortcutCount;
        platform::Bundle bundle = platform::Bundle::main();
        QDateTime now;
        double uptime = 0;
    };

    struct Report {
        QStringList warnings;
        QStringList failures;
    };

    // Runs every check in order; no check stops the others.
    static Report run(const Environment& environment);
    // Prints the warning lines and the verdict; returns the exit status (1 with failures, else 0).
    static int print(const Report& report, QTextStream& out);
    // Runs the checks against this machine, prints, and ends the process.
    [[noreturn]] static void runAndExit();
};
