#pragma once

#include "monitor/ProcessUsage.h"

#include <QtCore/QStringList>
#include <variant>

class ProcessUsageService;
class QTextStream;

// The "--monitor-top cpu|gpu|memory|energy|network [--limit N]" mode: measures the ranking of
// apps by one kind of use and prints one row per line (pid, name and value, separated by tabs),
// then ends. CPU, GPU and energy are percentages, memory bytes, network bytes per second.
namespace MonitorTop {

struct Options {
    BreakdownKind kind = BreakdownKind::cpu;
    int limit = 10;
};

// The options, or the text saying what is wrong with the arguments.
std::variant<Options, QString> parse(const QStringList& arguments);

// Measures (waiting for a second measurement where rates need one) and prints. 0 when printed,
// 1 when the measurement never became ready.
int run(ProcessUsageService& service, const Options& options, QTextStream& out, QTextStream& err);

// The mode on the application's service: standard output and error; 2 for wrong arguments.
int main(const QStringList& arguments);

} // namespace MonitorTop
