#include "X11TestWindows.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/windows/ApplicationWindows.h"
#include "platform/windows/LinuxWindowCapture.h"
#include "platform/windows/LinuxWindowSystem.h"
#include "windowservices/WindowEnumerator.h"
#include "windowservices/WindowFocusHistory.h"
#include "windowservices/WindowPreviewProvider.h"
#include "windowservices/WindowUseOrder.h"
#include "windowservices/WindowUseTracker.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int windowCount = 200;

// 200 managed windows of 20 applications on the session's display, made once.
struct ManyWindows {
    testsupport::X11TestWindows windows;
    bool ready = false;
    ManyWindows() {
        if (!windows.isConnected())
            return;
        for (int i = 0; i < windowCount; ++i) {
            const quint32 id = windows.create({.title = QStringLiteral("Window %1").arg(i),
                                               .appClass = QStringLiteral("QuorvelleBench"),
                                               .pid = 5000 + i % 20,
                                               .geometry = QRect(20 + i, 20 + i, 200, 120)});
            if (!id)
                return;
        }
        ready = true;
    }
};

ManyWindows& manyWindows() {
    static ManyWindows made;
    return made;
}

// A tracker's state after long use: both histories full, a focus history of 256 uses.
struct UsedState {
    QList<platform::WindowID> windowHistory;
    QList<qint32> appHistory;
    WindowFocusHistory focus;
    QList<WindowUseOrder::Entry> entries;
    QList<platform::WindowID> frontToBack;

    UsedState() {
        for (int i = 0; i < WindowUseOrder::limit; ++i) {
            windowHistory.append(static_cast<platform::WindowID>(1000 + i));
            appHistory.append(100 + i);
        }
        for (int i = 0; i < WindowUseOrder::limit; ++i) {
            const auto request = focus.activate(100 + i % 40);
            focus.focus(static_cast<platform::WindowID>(1000 + (i * 7) % 300), *request);
        }
        for (int i = 0; i < windowCount; ++i) {
            const auto id = static_cast<platform::WindowID>(1000 + (i * 3) % 400);
            entries.append({id, 100 + i % 40});
            frontToBack.append(id);
        }
    }
};

} // namespace

// One listing of the display's windows with everything the window lists need of each.
static void BM_ListWindows200(benchmark::State& state) {
    ManyWindows& many = manyWindows();
    if (!many.ready) {
        state.SkipWithError("needs a display with a window manager (scripts/with-desktop)");
        return;
    }
    platform::LinuxWindowSystem system;
    for (auto _ : state) {
        const QList<platform::WindowInfo> all = system.windows();
        benchmark::DoNotOptimize(all.size());
    }
}
BENCHMARK(BM_ListWindows200)->Unit(benchmark::kMillisecond);

// The switcher's whole list of 200 windows of 20 applications: the window server's list, every
// application asked for its windows, merged, ordered by use and cut to 48.
static void BM_CollectSwitcherList200(benchmark::State& state) {
    ManyWindows& many = manyWindows();
    if (!many.ready) {
        state.SkipWithError("needs a display with a window manager (scripts/with-desktop)");
        return;
    }
    platform::LinuxWindowSystem system;
    platform::LinuxApplicationWindows applications(system);
    platform::SimUserDefaults defaults;
    WindowUseTracker tracker(system, defaults);
    WindowEnumerator::Services services;
    services.windowSystem = &system;
    services.applicationWindows = &applications;
    services.defaults = &defaults;
    services.tracker = &tracker;
    services.appName = QStringLiteral("Quorvelle");
    const WindowEnumerator enumerator(services);
    const WindowEnumerator::Snapshot snapshot = enumerator.snapshot();
    qsizetype listed = 0;
    for (auto _ : state) {
        const WindowEnumerator::WindowList list = enumerator.enumerateSwitcherWindows(
            false, false, snapshot, std::nullopt, std::nullopt, nullptr, [] { return false; });
        listed = list.items.size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_CollectSwitcherList200)->Unit(benchmark::kMillisecond);

// One thumbnail: a 640 × 400 window's picture taken from the window server and fitted to 640.
static void BM_CaptureAndFitThumbnail(benchmark::State& state) {
    testsupport::X11TestWindows windows;
    const quint32 id = windows.isConnected() ? windows.create({.title = QStringLiteral("Thumbnail"),
                                                                .geometry = QRect(50, 50, 640, 400),
                                                                .painted = true})
                                             : 0;
    platform::LinuxWindowSystem system;
    platform::LinuxWindowCapture capture;
    const std::optional<platform::WindowInfo> info = id ? system.window(id) : std::nullopt;
    if (!info || !capture.captureWindow(id)) {
        state.SkipWithError("needs a display with a window manager (scripts/with-desktop)");
        return;
    }
    for (auto _ : state) {
        const std::optional<QImage> raw = capture.captureWindow(id);
        if (!raw) {
            state.SkipWithError("the window could no longer be read");
            break;
        }
        benchmark::DoNotOptimize(WindowPreviewProvider::fit(*raw, info->frame.size, 640).image.width());
    }
}
BENCHMARK(BM_CaptureAndFitThumbnail)->Unit(benchmark::kMillisecond);

// What the watcher does under the state lock when it has read a focused window: the focus
// history takes it and the window history promotes it.
static void BM_RecordFocusChange(benchmark::State& state) {
    UsedState used;
    const auto request = used.focus.activate(4242);
    platform::WindowID next = 1000;
    for (auto _ : state) {
        if (used.focus.focus(next, *request))
            used.windowHistory = WindowUseOrder::promoting(next, std::nullopt, used.windowHistory, WindowUseOrder::limit);
        next = 1000 + (next + 37) % 300;
    }
}
BENCHMARK(BM_RecordFocusChange)->Unit(benchmark::kMicrosecond);

// The use order of a list of 200 windows: the plain order, refined by the focus history.
static void BM_OrderEntries200(benchmark::State& state) {
    const UsedState used;
    for (auto _ : state) {
        const QList<qsizetype> baseline =
            WindowUseOrder::order(used.entries, used.windowHistory, used.appHistory, used.frontToBack);
        benchmark::DoNotOptimize(used.focus.order(used.entries, baseline));
    }
}
BENCHMARK(BM_OrderEntries200)->Unit(benchmark::kMicrosecond);
