#pragma once

#include "windows/SwitcherAppRule.h"
#include "windows/SwitcherItem.h"
#include "windows/SwitcherWindowlessApps.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <utility>

// An application that could be listed without a window.
struct SwitcherAppCandidate {
    qint32 pid = 0;
    std::optional<QString> bundleIdentifier;
    friend bool operator==(const SwitcherAppCandidate&, const SwitcherAppCandidate&) = default;
};

// Pure rules of the window lists: which rows to keep, how to group and order them.
namespace SwitcherSupport {

// The first value given for each process.
template <typename Value> QHash<qint32, Value> firstValuesByPID(const QList<std::pair<qint32, Value>>& pairs) {
    QHash<qint32, Value> map;
    for (const auto& [pid, value] : pairs) {
        if (!map.contains(pid))
            map.insert(pid, value);
    }
    return map;
}

// A Windows program run through Wine (its process has no application identifier).
bool isCompatibilityLayerApp(const std::optional<QString>& bundleIdentifier, const std::optional<QString>& executablePath,
                             const std::optional<QString>& localizedName);
bool hidesApp(const std::optional<QString>& bundleIdentifier, const QHash<QString, SwitcherAppRule>& appRules);
bool isConfirmedHiddenAppWindow(bool appIsHidden, const QList<quint64>& windowSpaces);
// Whether a window that the application did not report is listed all the same.
bool keepsUnmatchedWindow(bool isOnHiddenSpace, bool isConfirmedHiddenAppWindow, bool isExcludedFromWindowCycle,
                          std::optional<bool> isOrderedIn, bool allowsUnverifiedHiddenSpace);
bool unwitnessedSurfaceIsLeftover(bool isOnScreen, bool canResolveSpaces, qsizetype windowSpacesCount);
// The processes to list as application entries, in the candidates' order.
QList<qint32> windowlessAppPIDs(SwitcherWindowlessApps mode, const QList<SwitcherAppCandidate>& candidates,
                                const QSet<qint32>& pidsWithWindows, const QSet<qint32>& pidsWithWithheldWindows,
                                const std::optional<QString>& desktopAppBundleIdentifier,
                                const QHash<QString, SwitcherAppRule>& appRules);
// The windows whose frames lie mostly on the display at `targetIndex` (of equal overlaps, the
// display listed first wins); application entries and windows off every display are dropped.
QList<SwitcherItem> itemsOnDisplay(const QList<SwitcherItem>& items, const QList<platform::Rect>& displayBounds,
                                   qsizetype targetIndex);
// One row per application, where its first row stood; a full-screen row, else an on-screen row,
// stands for it before one that is not.
QList<SwitcherItem> groupWindowsByApp(const QList<SwitcherItem>& items);
// Each representative followed by its application's other windows, in window order.
QList<SwitcherItem> expandGroupedWindows(const QList<SwitcherItem>& orderedWindows,
                                         const QList<SwitcherItem>& representatives);
// The row with `currentID` moved to the front.
QList<SwitcherItem> orderedForSession(const QList<SwitcherItem>& items, const std::optional<QString>& currentID);
// The rows that are shown selected when a list opens, as ascending indices.
QList<qsizetype> visibleSelectionIndices(const QList<SwitcherItem>& items, int limit,
                                         std::optional<qint32> frontmostPID);

} // namespace SwitcherSupport
