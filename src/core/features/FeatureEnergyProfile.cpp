#include "core/features/FeatureEnergyProfile.h"

#include "core/features/RawNames_p.h"

namespace {

constexpr std::array<const char16_t*, 6> energyNames = {u"idle", u"mouse", u"pointer", u"keyboard", u"inputs", u"periodic"};

} // namespace

QString rawValue(FeatureEnergyProfile profile) { return RawNames::name(energyNames, profile); }
std::optional<FeatureEnergyProfile> featureEnergyProfileFromRaw(const QString& raw) {
    return RawNames::find<FeatureEnergyProfile>(energyNames, raw);
}
