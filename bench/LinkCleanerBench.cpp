#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "linkcleaner/URLCleanerService.h"
#include "linkcleaner/URLCleaning.h"
#include "platform/core/LinuxClock.h"
#include "platform/pasteboard/LinuxPasteboard.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTimer>
#include <benchmark/benchmark.h>
#include <time.h>

namespace {

constexpr int linkCount = 10000;

// Links as people copy them: shop, news, video and social links, about half carrying tracking
// items, some with fragments, encoded values and user rules in play. The same every run.
const QStringList& realLookingLinks() {
    static const QStringList links = [] {
        QRandomGenerator random(45);
        const QStringList hosts{QStringLiteral("www.youtube.com"), QStringLiteral("youtu.be"),
                                QStringLiteral("open.spotify.com"), QStringLiteral("x.com"),
                                QStringLiteral("www.reddit.com"), QStringLiteral("news.example.com"),
                                QStringLiteral("shop.example.co.uk"), QStringLiteral("www.bilibili.com"),
                                QStringLiteral("docs.example.org"), QStringLiteral("mail.example.net")};
        const QStringList plain{QStringLiteral("id=%1"), QStringLiteral("page=%1"), QStringLiteral("q=red+shoes%26more"),
                                QStringLiteral("v=dQw4w9W%1"), QStringLiteral("sort=price&dir=asc"), QStringLiteral("t=%1s")};
        const QStringList tracking{QStringLiteral("utm_source=newsletter"), QStringLiteral("utm_medium=email"),
                                   QStringLiteral("utm_campaign=winter_%1"), QStringLiteral("fbclid=IwAR%1xYz"),
                                   QStringLiteral("gclid=Cj0KCQ%1"), QStringLiteral("si=Ab%1Cd"),
                                   QStringLiteral("share_id=%1"), QStringLiteral("spm_id_from=333.%1")};
        QStringList out;
        for (int i = 0; i < linkCount; ++i) {
            QString link = QStringLiteral("https://") + hosts[int(random.bounded(hosts.size()))] +
                           QStringLiteral("/section/%1/article-%2").arg(random.bounded(50)).arg(i);
            QStringList items;
            for (int n = int(random.bounded(4)); n > 0; --n)
                items << plain[int(random.bounded(plain.size()))].arg(random.bounded(1000));
            if (random.bounded(2) == 0) {
                for (int n = 1 + int(random.bounded(3)); n > 0; --n)
                    items.insert(int(random.bounded(items.size() + 1)),
                                 tracking[int(random.bounded(tracking.size()))].arg(random.bounded(1000)));
            }
            if (!items.isEmpty())
                link += u'?' + items.join(u'&');
            if (random.bounded(5) == 0)
                link += QStringLiteral("#comments");
            out << link;
        }
        return out;
    }();
    return links;
}

URLCleaning::Rules userRules() {
    return URLCleaning::rules(QStringLiteral("ref, aff"), QStringLiteral("shop.example.co.uk|color"),
                              QStringLiteral("|gclid,youtube.com|t"));
}

// Seconds of CPU this process has used.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// How often the process's threads were put on a CPU (the third field of each thread's schedstat).
qint64 wakeUps() {
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().split(' ').value(2).trimmed().toLongLong();
    }
    return total;
}

} // namespace

// One clean of a link copied from the web, under the built-in tables and a few user rules.
static void BM_LinkCleanerCleanRealLinks(benchmark::State& state) {
    const QStringList& links = realLookingLinks();
    const URLCleaning::Rules rules = userRules();
    int removed = 0;
    for (auto _ : state) {
        for (const QString& link : links) {
            const std::optional<URLCleaning::Result> result = URLCleaning::clean(link, rules);
            removed += result ? int(result->removed.size()) : 0;
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * links.size());
    // Seconds per link, printed with its SI prefix ("850n" is 0.85 µs).
    state.counters["per_link"] = benchmark::Counter(double(state.iterations() * links.size()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["removed_per_run"] = double(removed) / double(state.iterations());
}
BENCHMARK(BM_LinkCleanerCleanRealLinks)->Unit(benchmark::kMillisecond);

// For scale, in the same run: Python's urllib.parse splitting the same links into their parts and
// their query items (no rules applied, nothing rebuilt).
static void BM_LinkCleanerPythonUrllibSameLinks(benchmark::State& state) {
    QTemporaryFile file;
    if (!file.open()) {
        state.SkipWithError("no temporary file");
        return;
    }
    file.write(realLookingLinks().join(u'\n').toUtf8());
    file.close();
    const QString program = QStringLiteral(
        "import sys, timeit, urllib.parse\n"
        "links = open(sys.argv[1], encoding='utf-8').read().split('\\n')\n"
        "def run():\n"
        "    for link in links:\n"
        "        parts = urllib.parse.urlsplit(link)\n"
        "        urllib.parse.parse_qsl(parts.query, keep_blank_values=True)\n"
        "best = min(timeit.repeat(run, number=1, repeat=5))\n"
        "print(best / len(links) * 1e6)\n");
    for (auto _ : state) {
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), program, file.fileName()});
        if (!python.waitForFinished(120000) || python.exitCode() != 0) {
            state.SkipWithError("python3 did not run");
            return;
        }
        state.counters["python_us_per_link"] = python.readAllStandardOutput().trimmed().toDouble();
    }
}
BENCHMARK(BM_LinkCleanerPythonUrllibSameLinks)->Iterations(1)->Unit(benchmark::kMillisecond);

// The service running idle for a minute on the display's real clipboard with nothing copied:
// CPU time and wake-ups of the whole process (the pasteboard's own thread included).
static void BM_LinkCleanerIdleMinute(benchmark::State& state) {
    std::unique_ptr<platform::LinuxPasteboard> board = platform::LinuxPasteboard::open();
    if (!board) {
        state.SkipWithError("no X display");
        return;
    }
    platform::SimUserDefaults defaults;
    defaults.registerDefaults(Defaults::registeredDefaults());
    defaults.setValue(DefaultsKey::urlCleanerEnabled, true);
    platform::LinuxClock clock;
    platform::GeneralPasteboardAccess access(*board);
    URLCleanerService service({defaults, clock, access, [] { return true; }});
    const double seconds = double(state.range(0));
    for (auto _ : state) {
        service.syncWithPreferences();
        QCoreApplication::processEvents();
        const double cpuBefore = processCpuSeconds();
        const qint64 wakeUpsBefore = wakeUps();
        QEventLoop loop;
        QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["cpu_ms_per_min"] = (processCpuSeconds() - cpuBefore) * 1000 * 60 / seconds;
        state.counters["wakeups_per_min"] = double(wakeUps() - wakeUpsBefore) * 60 / seconds;
        service.stop();
    }
}
BENCHMARK(BM_LinkCleanerIdleMinute)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
