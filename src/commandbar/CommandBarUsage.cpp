#include "commandbar/CommandBarUsage.h"

#include "core/settings/DefaultsKey.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

#include <algorithm>
#include <cmath>

std::optional<CommandBarUse> CommandBarUsageMap::value(const QString& id) const {
    const auto it = uses.constFind(id);
    if (it == uses.constEnd())
        return std::nullopt;
    return *it;
}

namespace CommandBarUsage {

namespace {

constexpr int countedRunsLimit = 40;

std::optional<int> wholeNumber(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

} // namespace

CommandBarUsageMap decode(const std::optional<QString>& stored) {
    if (!stored)
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    CommandBarUsageMap usage;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const std::optional<int> count = wholeNumber(entry.value(u"count"));
        const QJsonValue lastUsed = entry.value(u"lastUsed");
        if (!it.value().isObject() || !count || !lastUsed.isDouble())
            return {};
        usage.ids.append(it.key());
        usage.uses.insert(it.key(), {*count, lastUsed.toDouble()});
    }
    return usage;
}

std::optional<QString> encode(const CommandBarUsageMap& usage) {
    QJsonObject object;
    for (const QString& id : usage.ids) {
        const CommandBarUse use = usage.uses.value(id);
        if (!std::isfinite(use.lastUsed))
            return std::nullopt;
        object.insert(id, QJsonObject{{QStringLiteral("count"), use.count}, {QStringLiteral("lastUsed"), use.lastUsed}});
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

CommandBarUsageMap recording(CommandBarUsageMap usage, const QString& id, double now) {
    const std::optional<CommandBarUse> old = usage.value(id);
    if (!old)
        usage.ids.append(id);
    usage.uses.insert(id, {std::min(old ? old->count + 1 : 1, countLimit), now});
    if (usage.ids.size() > storedIDLimit) {
        QStringList byAge = usage.ids;
        std::stable_sort(byAge.begin(), byAge.end(), [&](const QString& a, const QString& b) {
            return usage.uses.value(a).lastUsed < usage.uses.value(b).lastUsed;
        });
        const qsizetype excess = usage.ids.size() - storedIDLimit;
        for (qsizetype i = 0; i < excess; ++i) {
            usage.uses.remove(byAge[i]);
            usage.ids.removeOne(byAge[i]);
        }
    }
    return usage;
}

int recencyMultiplier(double age) {
    if (std::isnan(age) || age < 7200)
        return 12;
    if (age < 172800)
        return 8;
    if (age < 1209600)
        return 5;
    return 2;
}

int boost(const std::optional<CommandBarUse>& use, double now) {
    if (!use || use->count <= 0)
        return 0;
    return std::min(use->count, countedRunsLimit) * recencyMultiplier(now - use->lastUsed);
}

namespace {

bool isUsed(const CommandBarUsageMap& usage, const QString& id) {
    const auto it = usage.uses.constFind(id);
    return it != usage.uses.constEnd() && it->count >= 1;
}

// More runs first, then the more recent.
bool usedBefore(const CommandBarUse& a, const CommandBarUse& b) {
    if (a.count != b.count)
        return a.count > b.count;
    return a.lastUsed > b.lastUsed;
}

} // namespace

QStringList suggestionIDs(const CommandBarUsageMap& usage, const QSet<QString>& available, const QStringList& curated,
                          int limit) {
    QStringList used;
    for (const QString& id : usage.ids) {
        if (available.contains(id) && isUsed(usage, id))
            used.append(id);
    }
    std::stable_sort(used.begin(), used.end(), [&](const QString& a, const QString& b) {
        return usedBefore(usage.uses.value(a), usage.uses.value(b));
    });
    QStringList out = used.mid(0, std::max(limit, 0));
    for (const QString& id : curated) {
        if (out.size() >= limit)
            break;
        if (available.contains(id) && !out.contains(id))
            out.append(id);
    }
    return out;
}

QStringList categoryIDs(const CommandBarUsageMap& usage, const QStringList& available) {
    QStringList out = available;
    std::stable_sort(out.begin(), out.end(), [&](const QString& a, const QString& b) {
        const bool aUsed = isUsed(usage, a);
        const bool bUsed = isUsed(usage, b);
        if (aUsed != bUsed)
            return aUsed;
        return aUsed && usedBefore(usage.uses.value(a), usage.uses.value(b));
    });
    return out;
}

} // namespace CommandBarUsage

namespace CommandBarLearning {

void discardLegacyQueryHabits(platform::UserDefaults& defaults) { defaults.removeValue(DefaultsKey::commandBarQueryHabits); }

void forgetAll(platform::UserDefaults& defaults) {
    defaults.applyChanges({}, {DefaultsKey::commandBarUsage, DefaultsKey::commandBarQueryHabits});
}

} // namespace CommandBarLearning
