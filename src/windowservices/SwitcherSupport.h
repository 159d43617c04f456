#pragma once

#include "windowservices/SwitcherAppRule.h"
#include "windowservices/SwitcherItem.h"
#include "windowservices/SwitcherWindowlessApps.h"

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <functional>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <utility>

// An application that could be listed without a window.
struct SwitcherAppCandidate {
    qint32 pid = 0;
    std::optional<QString> bundleIdentifier;
    friend bool operator==(const SwitcherAppCandidate&, const SwitcherAppCandidate&) = default;
};

// How one activation goes about it.
struct SwitcherActivationPlan {
    bool activateAllWindows = false;
    bool makeAppFrontmostAfterActivation = false; // carried for the switcher, not read by activation
    bool restoreSourceWhenTargetMinimizes = false;
    friend bool operator==(const SwitcherActivationPlan&, const SwitcherActivationPlan&) = default;
};

// Aim at one window, or at the whole application.
struct SwitcherAppActivationRoute {
    std::optional<platform::WindowID> exactWindow; // none: the whole application
    friend bool operator==(const SwitcherAppActivationRoute&, const SwitcherAppActivationRoute&) = default;
};

// Pure rules of the window lists: which rows to keep, how to group and order them; of the
// thumbnails: whether a picture serves and which ones to let go; of activation: how to aim and
// when a follow-up still helps.
namespace SwitcherSupport {

// The application whose folder holds a helper's, the longest such path winning; paths are
// compared as clean absolute paths.
std::optional<qint32> embeddedHostPID(const QString& helperBundlePath, const QList<std::pair<qint32, QString>>& regularBundlePaths);
// The processes whose windows are asked of the applications.
QSet<qint32> accessibilityPIDs(const QList<qint32>& regularAppPIDs, const QHash<qint32, qint32>& embeddedHostPIDs,
                               qint32 ownPID, std::optional<qint32> filterPID);
bool isSupportedMediaFloatingWindow(const std::optional<QString>& bundleIdentifier, const std::optional<QString>& subrole);
bool isSwitchableNonstandardWindow(const std::optional<QString>& role, const std::optional<QString>& subrole,
                                   bool fillsScreen, bool hasNormalWindowLevel, bool acceptsUndescribedSubroles,
                                   bool isExcludedFromWindowCycle);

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

// --- thumbnails

// Corners of the opaque part of a picture, in pixels with y growing downwards.
struct CaptureQuadCorners {
    QPointF topLeft, topRight, bottomRight, bottomLeft;
    friend bool operator==(const CaptureQuadCorners&, const CaptureQuadCorners&) = default;
};

// The picture's alpha on an n × n grid, row by row from the top, each cell 0 to 1.
std::optional<QList<double>> alphaGrid(const QImage& image, int gridSize);
// Two or more sampled edge cells transparent: the window was drawn distorted (an animation).
bool captureLooksTransformed(const QList<double>& alphaGrid, int gridSize);
// The picture has the window's proportions within the tolerance.
bool captureCoversWindow(int imageWidth, int imageHeight, const platform::Size& windowSize, double tolerance = 0.08);
std::optional<CaptureQuadCorners> opaqueQuadCorners(const QList<quint8>& alpha, int width, int height,
                                                    int threshold = 250);
// Cached windows to let go so that at most `limit` stay: not active ones, least recently touched
// first (never touched counts as oldest).
QList<platform::WindowID> staleCacheVictims(const QSet<platform::WindowID>& ids, const QSet<platform::WindowID>& active,
                                            const QHash<platform::WindowID, double>& lastTouched, int limit);
QList<platform::WindowID> cacheByteBudgetVictims(const QHash<platform::WindowID, qint64>& sizes,
                                                 const QSet<platform::WindowID>& active,
                                                 const QHash<platform::WindowID, double>& lastTouched, qint64 budget);

// --- activation

SwitcherActivationPlan activationPlan(bool targetsSpecificWindow);
SwitcherAppActivationRoute appActivationRoute(const SwitcherActivationPlan& plan,
                                              std::optional<platform::WindowID> windowID);
std::optional<qint32> focusRetrySourcePID(std::optional<qint32> sessionSourcePID, std::optional<qint32> handoffSourcePID,
                                          qint32 targetPID, qint32 ownPID);
// The numbers of the listed windows that `ownerPID` owns.
QSet<platform::WindowID> focusRetryWindowIDs(const QList<platform::WindowInfo>& windows, qint32 ownerPID);
bool shouldRestoreSourceAfterTargetMinimize(qint32 targetPID, std::optional<qint32> sourcePID,
                                            std::optional<qint32> frontmostPID, bool targetIsMinimized, qint32 ownPID,
                                            bool frontmostMatchesTargetBundle, bool frontmostCanBeSystemPromotion);
bool shouldRestoreSourceAfterTargetMinimizeIntent(qint32 targetPID, std::optional<qint32> sourcePID,
                                                  std::optional<qint32> frontmostPID,
                                                  const std::function<std::optional<platform::WindowID>()>& focusedWindowID,
                                                  platform::WindowID targetWindowID,
                                                  const std::function<bool()>& targetIsMinimized, qint32 ownPID,
                                                  const std::function<bool()>& frontmostMatchesTargetBundle,
                                                  bool frontmostCanBeSystemPromotion);
bool shouldStageSourceBehindTarget(qint32 targetPID, std::optional<qint32> sourcePID,
                                   std::optional<platform::WindowID> sourceWindowID, qint32 ownPID);
bool shouldContinueAppActivationRetry(qint32 targetPID, std::optional<qint32> sourcePID,
                                      std::optional<qint32> frontmostPID, bool targetWasObservedFrontmost, qint32 ownPID);
bool shouldKeepMinimizeRestoreObserver(qint32 targetPID, qint32 sourcePID, qint32 activatedPID, qint32 ownPID,
                                       bool activatedMatchesTargetBundle);
bool shouldRestoreHiddenApp(quint64 revealGeneration, quint64 currentGeneration, bool appWasReactivated);

} // namespace SwitcherSupport
