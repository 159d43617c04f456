#include "monitor/MetricHistory.h"

#include <algorithm>

MetricHistory::MetricHistory(int capacity) : m_capacity(std::max(capacity, 1)) {}

void MetricHistory::push(double value) {
    m_values.append(value);
    if (m_values.size() > m_capacity)
        m_values.remove(0, m_values.size() - m_capacity);
}

QList<double> MetricHistory::publishedValues(bool whileVisible) const {
    return whileVisible ? m_values : QList<double>();
}
