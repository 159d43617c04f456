#include "windowservices/SwitcherSupport.h"

#include <QtCore/QDir>
#include <algorithm>

namespace SwitcherSupport {

namespace {
double intersectionArea(const platform::Rect& a, const platform::Rect& b) {
    const double w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const double h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > 0 && h > 0 ? w * h : 0;
}
} // namespace

bool isCompatibilityLayerApp(const std::optional<QString>& bundleIdentifier, const std::optional<QString>& executablePath,
                             const std::optional<QString>& localizedName) {
    if (bundleIdentifier)
        return false;
    if (executablePath && !executablePath->isEmpty()) {
        const QStringList parts = executablePath->split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            return false;
        if (parts.last().startsWith(QLatin1String("wine")))
            return true;
        return std::any_of(parts.begin(), parts.end(),
                           [](const QString& part) { return part.startsWith(QLatin1String("winetemp-")); });
    }
    return localizedName && localizedName->startsWith(QLatin1String("wine"));
}

std::optional<qint32> embeddedHostPID(const QString& helperBundlePath,
                                      const QList<std::pair<qint32, QString>>& regularBundlePaths) {
    const QString helper = QDir::cleanPath(helperBundlePath);
    std::optional<qint32> host;
    qsizetype longest = -1;
    for (const auto& [pid, path] : regularBundlePaths) {
        const QString candidate = QDir::cleanPath(path);
        if (candidate.size() > longest && helper.startsWith(candidate + QLatin1Char('/'))) {
            host = pid;
            longest = candidate.size();
        }
    }
    return host;
}

QSet<qint32> accessibilityPIDs(const QList<qint32>& regularAppPIDs, const QHash<qint32, qint32>& embeddedHostPIDs,
                               qint32 ownPID, std::optional<qint32> filterPID) {
    QSet<qint32> pids;
    if (filterPID) {
        pids.insert(*filterPID);
        for (auto it = embeddedHostPIDs.constBegin(); it != embeddedHostPIDs.constEnd(); ++it) {
            if (it.value() == *filterPID)
                pids.insert(it.key());
        }
        return pids;
    }
    for (qint32 pid : regularAppPIDs)
        pids.insert(pid);
    for (auto it = embeddedHostPIDs.constBegin(); it != embeddedHostPIDs.constEnd(); ++it)
        pids.insert(it.key());
    pids.remove(ownPID);
    return pids;
}

bool isSupportedMediaFloatingWindow(const std::optional<QString>& bundleIdentifier, const std::optional<QString>& subrole) {
    if (!subrole || !bundleIdentifier)
        return false;
    if (*subrole != QLatin1String("AXFloatingWindow") && *subrole != QLatin1String("AXUnknown"))
        return false;
    static const char* const prefixes[] = {"com.adobe.audition", "com.adobe.aftereffects", "com.adobe.premiere",
                                           "com.adobe.mediaencoder", "com.adobe.characteranimator"};
    const QString lower = bundleIdentifier->toLower();
    return std::any_of(std::begin(prefixes), std::end(prefixes),
                       [&](const char* prefix) { return lower.startsWith(QLatin1String(prefix)); });
}

bool isSwitchableNonstandardWindow(const std::optional<QString>& role, const std::optional<QString>& subrole,
                                   bool fillsScreen, bool hasNormalWindowLevel, bool acceptsUndescribedSubroles,
                                   bool isExcludedFromWindowCycle) {
    if (role != QLatin1String("AXWindow") || isExcludedFromWindowCycle || !subrole)
        return false;
    if (*subrole == QLatin1String("AXUnknown"))
        return fillsScreen || hasNormalWindowLevel || acceptsUndescribedSubroles;
    return fillsScreen && *subrole == QLatin1String("AXFloatingWindow");
}

bool hidesApp(const std::optional<QString>& bundleIdentifier, const QHash<QString, SwitcherAppRule>& appRules) {
    return bundleIdentifier && appRules.value(*bundleIdentifier, SwitcherAppRule::windowsOnly) == SwitcherAppRule::hidden;
}

bool isConfirmedHiddenAppWindow(bool appIsHidden, const QList<quint64>& windowSpaces) {
    return appIsHidden && !windowSpaces.isEmpty();
}

bool keepsUnmatchedWindow(bool isOnHiddenSpace, bool isConfirmedHiddenAppWindow, bool isExcludedFromWindowCycle,
                          std::optional<bool> isOrderedIn, bool allowsUnverifiedHiddenSpace) {
    if (isOnHiddenSpace && !isConfirmedHiddenAppWindow && !isExcludedFromWindowCycle && !allowsUnverifiedHiddenSpace)
        return isOrderedIn.value_or(false);
    return !isExcludedFromWindowCycle && (isConfirmedHiddenAppWindow || isOnHiddenSpace);
}

bool unwitnessedSurfaceIsLeftover(bool isOnScreen, bool canResolveSpaces, qsizetype windowSpacesCount) {
    return !isOnScreen && canResolveSpaces && windowSpacesCount == 0;
}

QList<qint32> windowlessAppPIDs(SwitcherWindowlessApps mode, const QList<SwitcherAppCandidate>& candidates,
                                const QSet<qint32>& pidsWithWindows, const QSet<qint32>& pidsWithWithheldWindows,
                                const std::optional<QString>& desktopAppBundleIdentifier,
                                const QHash<QString, SwitcherAppRule>& appRules) {
    QList<qint32> pids;
    for (const SwitcherAppCandidate& candidate : candidates) {
        if (pidsWithWindows.contains(candidate.pid) || pidsWithWithheldWindows.contains(candidate.pid))
            continue;
        if (candidate.bundleIdentifier) {
            const auto rule = appRules.constFind(*candidate.bundleIdentifier);
            if (rule != appRules.constEnd()) {
                if (*rule == SwitcherAppRule::showWithoutWindows)
                    pids.append(candidate.pid);
                continue;
            }
        }
        switch (mode) {
        case SwitcherWindowlessApps::off:
            break;
        case SwitcherWindowlessApps::all:
            pids.append(candidate.pid);
            break;
        case SwitcherWindowlessApps::finder:
            if (candidate.bundleIdentifier && candidate.bundleIdentifier == desktopAppBundleIdentifier)
                pids.append(candidate.pid);
            break;
        }
    }
    return pids;
}

QList<SwitcherItem> itemsOnDisplay(const QList<SwitcherItem>& items, const QList<platform::Rect>& displayBounds,
                                   qsizetype targetIndex) {
    QList<SwitcherItem> kept;
    if (targetIndex < 0 || targetIndex >= displayBounds.size())
        return kept;
    for (const SwitcherItem& item : items) {
        if (!item.windowID || item.frame.isEmpty())
            continue;
        qsizetype best = -1;
        double bestArea = 0;
        for (qsizetype i = 0; i < displayBounds.size(); ++i) {
            const double area = intersectionArea(item.frame, displayBounds[i]);
            if (area > bestArea) {
                bestArea = area;
                best = i;
            }
        }
        if (best == targetIndex)
            kept.append(item);
    }
    return kept;
}

QList<SwitcherItem> groupWindowsByApp(const QList<SwitcherItem>& items) {
    QList<SwitcherItem> groups;
    QHash<qint32, qsizetype> slot;
    for (const SwitcherItem& item : items) {
        const auto it = slot.constFind(item.pid);
        if (it == slot.constEnd()) {
            slot.insert(item.pid, groups.size());
            groups.append(item);
            continue;
        }
        SwitcherItem& kept = groups[*it];
        if ((item.isFullscreen && !kept.isFullscreen) || (item.isOnScreen && !kept.isOnScreen))
            kept = item;
    }
    return groups;
}

QList<SwitcherItem> expandGroupedWindows(const QList<SwitcherItem>& orderedWindows,
                                         const QList<SwitcherItem>& representatives) {
    QList<SwitcherItem> expanded;
    for (const SwitcherItem& representative : representatives) {
        expanded.append(representative);
        for (const SwitcherItem& window : orderedWindows) {
            if (window.pid == representative.pid && window.id != representative.id)
                expanded.append(window);
        }
    }
    return expanded;
}

QList<SwitcherItem> orderedForSession(const QList<SwitcherItem>& items, const std::optional<QString>& currentID) {
    if (!currentID)
        return items;
    const auto it = std::find_if(items.begin(), items.end(), [&](const SwitcherItem& i) { return i.id == *currentID; });
    if (it == items.end())
        return items;
    QList<SwitcherItem> ordered = items;
    ordered.move(it - items.begin(), 0);
    return ordered;
}

QList<qsizetype> visibleSelectionIndices(const QList<SwitcherItem>& items, int limit,
                                         std::optional<qint32> frontmostPID) {
    QList<qsizetype> chosen;
    const qsizetype count = items.size();
    if (frontmostPID) {
        qint32 app = *frontmostPID;
        for (const SwitcherItem& item : items) {
            if (item.windowOwnerPID == *frontmostPID) {
                app = item.pid;
                break;
            }
        }
        for (qsizetype i = 0; i < count && chosen.size() < limit; ++i) {
            if (items[i].pid == app)
                chosen.append(i);
        }
        return chosen;
    }
    if (limit <= 0)
        return chosen;
    if (limit >= count) {
        for (qsizetype i = 0; i < count; ++i)
            chosen.append(i);
        return chosen;
    }
    QSet<qsizetype> taken;
    QSet<qint32> apps;
    auto take = [&](qsizetype i) {
        chosen.append(i);
        taken.insert(i);
        apps.insert(items[i].pid);
    };
    for (qsizetype i = 0; i < std::min<qsizetype>(2, count) && chosen.size() < limit; ++i)
        take(i);
    for (qsizetype i = 0; i < count && chosen.size() < limit; ++i) {
        if (!taken.contains(i) && !apps.contains(items[i].pid))
            take(i);
    }
    for (qsizetype i = 0; i < count && chosen.size() < limit; ++i) {
        if (!taken.contains(i))
            take(i);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

} // namespace SwitcherSupport
