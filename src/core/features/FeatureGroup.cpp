#include "core/features/FeatureGroup.h"

#include "core/features/RawNames_p.h"

namespace {

constexpr std::array<const char16_t*, 8> groupNames = {
    u"windowsDock", u"mouseKeyboard", u"clipboardFiles", u"sound", u"energyDisplay", u"tools", u"dynamicIsland", u"monitor",
};

} // namespace

QString rawValue(FeatureGroup group) { return RawNames::name(groupNames, group); }
std::optional<FeatureGroup> featureGroupFromRaw(const QString& raw) { return RawNames::find<FeatureGroup>(groupNames, raw); }
