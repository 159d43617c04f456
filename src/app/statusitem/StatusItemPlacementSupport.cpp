#include "app/statusitem/StatusItemPlacementSupport.h"

#include "app/statusitem/StatusItemAnchorSupport.h"
#include "core/settings/DefaultsKey.h"
#include "platform/settings/UserDefaults.h"

#include <algorithm>

namespace StatusItemPlacementSupport {

namespace {
QString visibleKey(const QString& name) { return QStringLiteral("NSStatusItem Visible ") + name; }
QString visibleCCKey(const QString& name) { return QStringLiteral("NSStatusItem VisibleCC ") + name; }
QStringList rememberedKeys(const QString& name) {
    return {visibleKey(name), visibleCCKey(name), preferredPositionKey(name)};
}
} // namespace

int placementGeneration(const platform::UserDefaults& defaults) {
    const qint64 stored = defaults.integerValue(DefaultsKey::statusItemPlacementGeneration);
    return static_cast<int>(std::clamp<qint64>(stored, 0, maxPlacementGeneration));
}

QString autosaveName(int generation) {
    if (generation <= 0)
        return mainAutosaveNameBase;
    return mainAutosaveNameBase + QLatin1Char('.') + QString::number(std::min(generation, maxPlacementGeneration));
}

QString mainAutosaveName(const platform::UserDefaults& defaults) {
    return autosaveName(placementGeneration(defaults));
}

QString preferredPositionKey(const QString& autosaveName) {
    return QStringLiteral("NSStatusItem Preferred Position ") + autosaveName;
}

void clearRememberedVisibility(platform::UserDefaults& defaults) {
    const QString name = mainAutosaveName(defaults);
    defaults.applyChanges({}, {visibleKey(name), visibleCCKey(name)});
}

void bumpPlacementGeneration(platform::UserDefaults& defaults) {
    const int current = placementGeneration(defaults);
    const int next = current % maxPlacementGeneration + 1;
    QStringList forgotten;
    for (int generation = 0; generation <= current; ++generation)
        forgotten += rememberedKeys(autosaveName(generation));
    // The new identity starts with nothing remembered, also after wrapping around.
    forgotten += rememberedKeys(autosaveName(next));
    defaults.applyChanges({{DefaultsKey::statusItemPlacementGeneration, next}}, forgotten);
}

bool isPlacedStatusFrame(const platform::Rect& frame, const QList<platform::Rect>& screenFrames) {
    return StatusItemAnchorSupport::isTrustworthyStatusFrame(frame, screenFrames);
}

bool shouldKeepWaitingForSettlement(bool isOnScreen, bool isSettling, int settlingGraceLeft) {
    return settlingGraceLeft > 0 && isSettling && !isOnScreen;
}

} // namespace StatusItemPlacementSupport
