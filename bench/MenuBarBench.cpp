#include "core/settings/DefaultsTable.h"
#include "monitor/MenuBarPictures.h"
#include "monitor/MenuBarRenderer.h"
#include "platform/settings/SimUserDefaults.h"

#include <benchmark/benchmark.h>
#include <cmath>

// The cost of the tray's metric pictures: drawing one on a cache miss, finding it on a hit, and the
// share of hits over a trace of snapshots taken every 2 s (CPU, memory and network shown), which
// decides what the tray costs while it runs all day.

namespace {

using M = MenuBarMetric;

struct Settings {
    platform::SimUserDefaults store;
    Settings() { store.registerDefaults(Defaults::registeredDefaults()); }
};

const QColor label(0xf2, 0xf2, 0xf2);

void BM_MenuBarPictureMiss(benchmark::State& state) {
    Settings settings;
    platform::SimUserDefaults& defaults = settings.store;
    const auto request = MenuBarPictures::request(MenuBarSegment::metricBlock("CPU", "42%", "100%"),
                                                  static_cast<int>(state.range(0)), label, defaults);
    for (auto _ : state)
        benchmark::DoNotOptimize(MenuBarPictures::draw(request));
}
BENCHMARK(BM_MenuBarPictureMiss)->Arg(22)->Arg(48)->Unit(benchmark::kMicrosecond);

void BM_MenuBarNetworkPictureMiss(benchmark::State& state) {
    Settings settings;
    platform::SimUserDefaults& defaults = settings.store;
    const auto request = MenuBarPictures::request(MenuBarSegment::networkBlock("1.5K", "120K"), 22, label, defaults);
    for (auto _ : state)
        benchmark::DoNotOptimize(MenuBarPictures::draw(request));
}
BENCHMARK(BM_MenuBarNetworkPictureMiss)->Unit(benchmark::kMicrosecond);

void BM_MenuBarPictureHit(benchmark::State& state) {
    Settings settings;
    platform::SimUserDefaults& defaults = settings.store;
    MenuBarPictures pictures;
    const MenuBarSegment block = MenuBarSegment::metricBlock("CPU", "42%", "100%");
    pictures.picture(block, 22, label, defaults);
    for (auto _ : state)
        benchmark::DoNotOptimize(pictures.picture(block, 22, label, defaults));
}
BENCHMARK(BM_MenuBarPictureHit)->Unit(benchmark::kMicrosecond);

// An hour of a desk machine at 2 s: CPU wandering between idle and bursts, memory creeping, the
// network mostly quiet with downloads now and then. Deterministic, so runs compare.
QList<SystemSnapshot> trace() {
    QList<SystemSnapshot> snapshots;
    double cpu = 0.08;
    std::uint64_t memory = 6ull << 30;
    for (int i = 0; i < 1800; ++i) {
        const double wave = std::sin(i * 0.37) * std::sin(i * 0.011);
        cpu = std::clamp(0.06 + 0.05 * wave + ((i / 90) % 7 == 3 ? 0.6 : 0.0), 0.0, 1.0);
        memory += (i % 13 == 0) ? (1ull << 24) : 0;
        SystemSnapshot s;
        s.cpuUsage = cpu;
        s.memoryUsed = memory;
        s.memoryTotal = 16ull << 30;
        const bool downloading = (i / 120) % 5 == 1;
        s.netDownBytesPerSec = downloading ? 2.0e6 + 1.5e5 * wave : 300 + 200 * std::abs(wave);
        s.netUpBytesPerSec = downloading ? 4.0e4 : 120 + 80 * std::abs(wave);
        snapshots << s;
    }
    return snapshots;
}

void BM_MenuBarTraceHitRate(benchmark::State& state) {
    Settings settings;
    platform::SimUserDefaults& defaults = settings.store;
    const QList<SystemSnapshot> snapshots = trace();
    std::int64_t draws = 0;
    std::int64_t asks = 0;
    for (auto _ : state) {
        MenuBarPictures pictures([&draws](const MenuBarPictures::Request& r) {
            ++draws;
            return MenuBarPictures::draw(r);
        });
        for (const SystemSnapshot& snapshot : snapshots)
            for (const MenuBarSegment& block : MenuBarRenderer::segments(snapshot, {M::cpu, M::memory, M::network}, defaults))
                if (block.isBlock()) {
                    ++asks;
                    pictures.picture(block, 22, label, defaults);
                }
    }
    state.counters["hitRate"] = asks ? 1.0 - static_cast<double>(draws) / static_cast<double>(asks) : 0.0;
    state.counters["drawsPerHour"] = static_cast<double>(draws) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuBarTraceHitRate)->Unit(benchmark::kMillisecond);

} // namespace
