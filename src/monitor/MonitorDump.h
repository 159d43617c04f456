#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <variant>

class QTextStream;
class SystemMonitor;

// The "--monitor-dump" mode: runs the monitor engine and prints each published snapshot as one
// line of JSON, then ends.
//
//   --count N           snapshots to print (default 5)
//   --interval 1|2|5    the engine's base tick in seconds (default 2)
//   --background        sample what the stored menu-bar and alert settings ask for, as the
//                       menu bar and the alerts do; without it every reading is asked for, as an
//                       open panel asks
namespace MonitorDump {

struct Options {
    int count = 5;
    int intervalSeconds = 2;
    bool background = false;
};

// The options, or the text saying what is wrong with the arguments.
std::variant<Options, QString> parse(const QStringList& arguments);

// Declares the needs on `monitor` and prints snapshots to `out` until `count` have been printed;
// runs the event loop. 0 when they were printed; 1 when nothing would be sampled.
int run(SystemMonitor& monitor, const Options& options, QTextStream& out, QTextStream& err);

// The mode on the application's engine: standard output and error; 2 for wrong arguments.
int main(const QStringList& arguments);

} // namespace MonitorDump
