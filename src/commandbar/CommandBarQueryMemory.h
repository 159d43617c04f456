#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The rows picked after short queries typed while the bar was open, so that the same letters
// bring them up first next time. In memory only; it starts empty at every launch.
class CommandBarQueryMemory {
public:
    static constexpr int queryLimit = 60;
    static constexpr int idsPerQuery = 4;
    static constexpr int longestPrefix = 12;
    static constexpr int maximumBoost = 3;
    static constexpr int countLimit = 99;

    bool isEmpty() const { return m_picks.isEmpty(); }
    // The folded beginnings of the query it is recorded under, trimmed and without repeats.
    static QStringList prefixes(QStringView query);
    // `step` is the controller's pick counter: larger is more recent.
    void record(QStringView query, const QString& id, qint64 step);
    int boost(QStringView query, const QString& id) const;
    int boostNormalized(const QString& normalizedQuery, const QString& id) const;
    void forget(const QString& id);

    friend bool operator==(const CommandBarQueryMemory&, const CommandBarQueryMemory&) = default;

private:
    struct Pick {
        int count = 0;
        qint64 step = 0;
        friend bool operator==(const Pick&, const Pick&) = default;
    };
    QHash<QString, QHash<QString, Pick>> m_picks;
};
