#include "commandbar/CommandBarOrder.h"
#include "commandbar/CommandBarSearch.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>
#include <benchmark/benchmark.h>

namespace {

const char16_t* const words[] = {
    u"Open",    u"Settings", u"Wi-Fi",    u"Network",  u"Bluetooth", u"Display", u"Brightness", u"Volume",
    u"Firefox", u"Files",    u"Terminal", u"Calendar", u"Mail",      u"Photos",  u"Music",      u"Screenshot",
    u"Record",  u"Clipboard", u"Snippet", u"Window",   u"Keep",      u"Awake",   u"Dark",       u"Mode",
    u"Café",    u"Résumé",   u"Straße",   u"Ｆｕｌｌ",  u"Editor",    u"Project", u"Report",     u"Invoice",
};
const char16_t* const cjk[] = {u"微信", u"设置", u"网络", u"浏览器", u"文件", u"音乐", u"照片", u"终端"};
const char16_t* const prefixes[] = {u"action.", u"app.", u"window.", u"file.", u"menu.1.", u"settings.", u"snippet."};

// 10,000 rows of two to four words, a tenth of them Chinese with pinyin keywords, of every source.
QList<CommandBarEntry> rows() {
    QList<CommandBarEntry> out;
    quint32 seed = 12345;
    const auto next = [&seed](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 10'000; ++i) {
        CommandBarEntry::Fields f;
        QStringList title;
        const quint32 count = 2 + next(3);
        const bool chinese = i % 10 == 0;
        for (quint32 w = 0; w < count; ++w)
            title.append(QString::fromUtf16(chinese ? cjk[next(std::size(cjk))] : words[next(std::size(words))]));
        f.title = title.join(chinese ? u""_qs : u" "_qs) + u' ' + QString::number(i);
        f.keywords = chinese ? CommandBarSearch::pinyinKeywords(f.title)
                             : QString::fromUtf16(words[next(std::size(words))]).toLower() + u" tool"_qs;
        f.id = QString::fromUtf16(prefixes[next(std::size(prefixes))]) + QString::number(i);
        f.countsUsage = true;
        f.isActive = i % 7 == 0;
        out.append(CommandBarEntry(f));
    }
    return out;
}

const QList<CommandBarEntry>& catalog() {
    static const QList<CommandBarEntry> list = rows();
    return list;
}

void BM_CommandBarIndexBuild(benchmark::State& state) {
    const QList<CommandBarEntry>& list = catalog();
    for (auto _ : state) {
        CommandBarIndex index;
        index.update(list, {});
        benchmark::DoNotOptimize(index.size());
    }
    state.SetItemsProcessed(state.iterations() * list.size());
}
BENCHMARK(BM_CommandBarIndexBuild)->Unit(benchmark::kMillisecond);

// Typing the query one character at a time, as the bar ranks it: habits prepared incrementally,
// every row weighed, folded rows taken from the index.
void typing(benchmark::State& state, const QString& query) {
    const QList<CommandBarEntry>& list = catalog();
    CommandBarIndex index;
    index.update(list, {});
    CommandBarRankingContext context;
    context.now = 1'800'000'000;
    for (int i = 0; i < 200; ++i)
        context.usage = CommandBarUsage::recording(context.usage, list[i * 37].id, context.now - i * 600);
    CommandBarQueryHabits::PreparationCache cache;
    qsizetype found = 0;
    for (auto _ : state) {
        for (qsizetype n = 1; n <= query.size(); ++n) {
            const QString typed = query.left(n);
            context.normalizedQuery = CommandBarSearch::normalized(typed);
            context.habitQuery = CommandBarQueryHabits::prepare(typed, cache);
            found = index.ranked(list, typed, context).size();
        }
        cache.reset();
    }
    state.counters["keystroke"] = benchmark::Counter(static_cast<double>(query.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(typing, set_wifi, u"set wifi"_qs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(typing, firefx, u"firefx"_qs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(typing, cjk, u"设置网络"_qs)->Unit(benchmark::kMillisecond);

// The same titles through an outside filter started once per keystroke (process start included).
void external(benchmark::State& state, const QString& program, const QStringList& arguments, const QString& query) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        state.SkipWithError(qPrintable(program + u" is not installed"_qs));
        return;
    }
    QByteArray titles;
    for (const CommandBarEntry& row : catalog())
        titles += row.title.toUtf8() + '\n';
    for (auto _ : state) {
        for (qsizetype n = 1; n <= query.size(); ++n) {
            QProcess process;
            process.start(path, QStringList(arguments) << query.left(n));
            process.write(titles);
            process.closeWriteChannel();
            process.waitForFinished(-1);
            benchmark::DoNotOptimize(process.readAllStandardOutput().size());
        }
    }
    state.counters["keystroke"] = benchmark::Counter(static_cast<double>(query.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(external, fzf_set_wifi, u"fzf"_qs, QStringList{u"--filter"_qs}, u"set wifi"_qs)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(external, fzf_firefx, u"fzf"_qs, QStringList{u"--filter"_qs}, u"firefx"_qs)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(external, fzf_cjk, u"fzf"_qs, QStringList{u"--filter"_qs}, u"设置网络"_qs)
    ->Unit(benchmark::kMillisecond);

} // namespace
