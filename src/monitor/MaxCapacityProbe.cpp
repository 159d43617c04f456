#include "monitor/MaxCapacityProbe.h"

#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/core/PowerSupplies.h"

#include <cmath>

MaxCapacityProbe::MaxCapacityProbe(platform::SystemRoot root, std::function<double()> uptime,
                                   platform::SerialQueue::Mode queueMode)
    : m_root(std::move(root)), m_uptime(std::move(uptime)),
      m_queue(std::make_unique<platform::SerialQueue>(QStringLiteral("com.quorvelle.maxcapacity"), queueMode)) {}

MaxCapacityProbe& MaxCapacityProbe::shared() {
    static MaxCapacityProbe probe(platform::SystemRoot::current(),
                                  [] { return platform::Platform::shared().clock().uptime(); });
    return probe;
}

std::optional<int> MaxCapacityProbe::percent() const {
    const QMutexLocker lock(&m_mutex);
    return m_cached;
}

void MaxCapacityProbe::refreshIfStale() {
    const double now = m_uptime();
    {
        const QMutexLocker lock(&m_mutex);
        if (m_running || now - m_lastRefresh < interval)
            return;
        m_running = true;
        m_lastRefresh = now;
    }
    m_queue->post([this] {
        const auto result = percent(m_root);
        const QMutexLocker lock(&m_mutex);
        // A failed probe clears an earlier value too.
        m_cached = result;
        m_running = false;
    });
}

std::optional<int> MaxCapacityProbe::percent(const platform::SystemRoot& root) {
    for (const auto& supply : platform::PowerSupplies::systemSupplies(root)) {
        if (!supply.isBattery())
            continue;
        const auto number = [&](const char* attribute) -> std::optional<double> {
            bool ok = false;
            const double value =
                root.readLine(supply.path + QLatin1Char('/') + QLatin1String(attribute)).value_or(QString()).toDouble(&ok);
            return ok && value > 0 ? std::optional(value) : std::nullopt;
        };
        // Energy (µWh) or charge (µAh), never one over the other.
        auto full = number("energy_full"), design = number("energy_full_design");
        if (!full || !design) {
            full = number("charge_full");
            design = number("charge_full_design");
        }
        if (!full || !design)
            return std::nullopt;
        const double percent = std::round(*full / *design * 100);
        return percent >= 1 && percent <= 100 ? std::optional(int(percent)) : std::nullopt;
    }
    return std::nullopt;
}
