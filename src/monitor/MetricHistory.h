#pragma once

#include <QtCore/QList>

// The latest values of one graphed reading, oldest first, at most `capacity` of them.
class MetricHistory {
public:
    // A capacity below 1 counts as 1.
    explicit MetricHistory(int capacity);

    int capacity() const { return m_capacity; }
    const QList<double>& values() const { return m_values; }

    // Appends; the oldest values go once there are more than the capacity.
    void push(double value);
    // The values while their view is visible, else nothing.
    QList<double> publishedValues(bool whileVisible) const;

private:
    int m_capacity;
    QList<double> m_values;
};
