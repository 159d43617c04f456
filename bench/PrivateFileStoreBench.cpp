#include "platform/core/PrivateFileStore.h"

#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>

// Private files are written whole and flushed on every save; this measures that cost per size.
static void BM_PrivateFileWrite(benchmark::State& state) {
    QTemporaryDir dir;
    const QString container = dir.path() + "/com.quorvelle.utils";
    platform::PrivateFileStore::createDirectory(container + "/Bench", container);
    const QByteArray data(static_cast<qsizetype>(state.range(0)), 'x');
    for (auto _ : state) {
        if (!platform::PrivateFileStore::write(data, container + "/Bench/file.json", container))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PrivateFileWrite)->Arg(1 << 10)->Arg(1 << 20);

