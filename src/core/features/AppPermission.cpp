#include "core/features/AppPermission.h"

#include "core/features/RawNames_p.h"

namespace {

constexpr std::array<const char16_t*, 13> permissionNames = {
    u"accessibility",      u"screenRecording",    u"fullDiskAccess", u"filesAndFolders", u"notifications",
    u"automationFinder",   u"automationTerminal", u"automationPlayback", u"audioCapture", u"microphone",
    u"camera",             u"appManagement",      u"calendar",
};

constexpr std::array<const char16_t*, 13> permissionSymbols = {
    u"accessibility", u"rectangle.dashed.badge.record", u"externaldrive.badge.person.crop",
    u"folder.badge.person.crop", u"bell.badge", u"gearshape.2", u"gearshape.2", u"gearshape.2", u"waveform", u"mic",
    u"camera", u"app.badge", u"calendar",
};

} // namespace

QString rawValue(AppPermission permission) { return RawNames::name(permissionNames, permission); }
std::optional<AppPermission> appPermissionFromRaw(const QString& raw) {
    return RawNames::find<AppPermission>(permissionNames, raw);
}
QString symbolName(AppPermission permission) { return RawNames::name(permissionSymbols, permission); }
