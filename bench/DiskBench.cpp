#include "monitor/DiskSampler.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <benchmark/benchmark.h>

// One disk sample on this machine, in microseconds: with the device facts of every volume kept
// from the previous sample (as in the background, an hour long) and with them found again each
// time (as when they have expired), beside coreutils' `df -P` over the same mounts, which is what
// a disk reading costs a program that asks a tool for it.

namespace {

void DiskSampleWithCachedDeviceFacts(benchmark::State& state) {
    DiskSampler sampler;
    double now = 1000;
    sampler.sample(now, false);
    for (auto _ : state) {
        now += 2;
        benchmark::DoNotOptimize(sampler.sample(now, false));
    }
}
BENCHMARK(DiskSampleWithCachedDeviceFacts)->Unit(benchmark::kMicrosecond);

void DiskSampleWithFreshDeviceFacts(benchmark::State& state) {
    DiskSampler sampler;
    double now = 1000;
    for (auto _ : state) {
        // Past the 30 s lifetime in front: every volume's facts are read again.
        now += 31;
        benchmark::DoNotOptimize(sampler.sample(now, true));
    }
}
BENCHMARK(DiskSampleWithFreshDeviceFacts)->Unit(benchmark::kMicrosecond);

void DfOverTheSameMounts(benchmark::State& state) {
    const QString df = QStandardPaths::findExecutable(QStringLiteral("df"));
    if (df.isEmpty()) {
        state.SkipWithError("no df on PATH");
        return;
    }
    QStringList arguments{QStringLiteral("-P")};
    for (const DiskDeviceReading& device : DiskSampler().sample(0, true).devices)
        arguments << device.mountPath;
    for (auto _ : state) {
        QProcess process;
        process.start(df, arguments);
        if (!process.waitForFinished(5000)) {
            state.SkipWithError("df did not finish");
            return;
        }
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
    state.counters["mounts"] = double(arguments.size() - 1);
}
BENCHMARK(DfOverTheSameMounts)->Unit(benchmark::kMicrosecond);

} // namespace
