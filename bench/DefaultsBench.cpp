#include "core/settings/Defaults.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const Defaults::RegistrationContext context{QStringLiteral("2.16.0"), false, QStringLiteral("com.quorvelle.utils")};

// Every registered key stored with its default, as a long-time user who touched everything has.
QVariantMap fullDomain() {
    QVariantMap domain = Defaults::registeredDefaults();
    domain.insert(availabilityDefaults());
    return domain;
}

// Registration on a store holding `stored`; filling the store and the posted save are not timed.
void registerOn(benchmark::State& state, const QVariantMap& stored) {
    for (auto _ : state) {
        state.PauseTiming();
        auto defaults = std::make_unique<platform::SimUserDefaults>();
        defaults->applyChanges(stored);
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();

        Defaults::registerDefaults(*defaults, context);

        state.PauseTiming();
        defaults.reset();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}

} // namespace

// The start-up work before any service runs: migrations, registration of both tables, one write.
static void BM_RegisterDefaultsEmptyStore(benchmark::State& state) { registerOn(state, {}); }
BENCHMARK(BM_RegisterDefaultsEmptyStore);

static void BM_RegisterDefaultsFullStore(benchmark::State& state) { registerOn(state, fullDomain()); }
BENCHMARK(BM_RegisterDefaultsFullStore);

// Services read their settings through the typed accessors on every sync; 10,000 reads mixing
// the types, half stored and half falling back to the registered value.
static void BM_TypedReads10000(benchmark::State& state) {
    platform::SimUserDefaults defaults;
    Defaults::registerDefaults(defaults, context);
    QStringList bools, ints, doubles, strings;
    const QVariantMap& table = Defaults::registeredDefaults();
    QVariantMap stored;
    int i = 0;
    for (auto it = table.begin(); it != table.end(); ++it, ++i) {
        switch (platform::Plist::typeOf(it.value())) {
        case platform::Plist::Type::Bool: bools << it.key(); break;
        case platform::Plist::Type::Int: ints << it.key(); break;
        case platform::Plist::Type::Double: doubles << it.key(); break;
        case platform::Plist::Type::String: strings << it.key(); break;
        default: continue;
        }
        if (i % 2 == 0)
            stored.insert(it.key(), it.value());
    }
    defaults.applyChanges(stored);
    QCoreApplication::sendPostedEvents();

    for (auto _ : state) {
        qint64 sum = 0;
        for (int n = 0; n < 10000; n += 4) {
            sum += defaults.boolValue(bools.at(n % bools.size()));
            sum += defaults.integerValue(ints.at(n % ints.size()));
            sum += static_cast<qint64>(defaults.doubleValue(doubles.at(n % doubles.size())));
            sum += defaults.stringValue(strings.at(n % strings.size())).value_or(QString()).size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_TypedReads10000);
