#pragma once

#include "core/features/AppFeature.h"
#include "core/features/FeaturePreset.h"
#include "core/localization/AppLanguage.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace platform {
class UserDefaults;
}
struct Strings;
struct FeatureHubStrings;

// The one way the application names and describes a feature, its groups, bundles and energy
// profiles. Every text is read for the language at the moment of the call; nothing is kept, so a
// change of language shows at the next call.
namespace AppFeatureTexts {

// The feature's display name: a field of the central texts, of the hub's texts or of the
// feature's own catalog in `language`.
QString hubTitle(AppFeature feature, const Strings& strings, const FeatureHubStrings& hub, AppLanguage language);
// The one-line description; the cleaner's gains the WhatsApp downloads tools' while they are on.
QString hubDescription(AppFeature feature, const Strings& strings, const FeatureHubStrings& hub, AppLanguage language,
                       const platform::UserDefaults& defaults);
// The same in the current interface language, over the standard settings.
QString hubTitle(AppFeature feature);
QString hubDescription(AppFeature feature);

QString groupTitle(FeatureGroup group, AppLanguage language);
QString energyLabel(FeatureEnergyProfile profile, const FeatureHubStrings& hub);
QString presetName(FeaturePreset preset, const FeatureHubStrings& hub);
QString presetDescription(FeaturePreset preset, const FeatureHubStrings& hub);

// Why this machine cannot run the feature (fan control without a fan it can drive), or nothing.
std::optional<QString> hardwareUnsupportedReason(AppFeature feature, AppLanguage language);
// Why the feature cannot be installed now: the machine's reason, never for an installed feature.
std::optional<QString> installBlockedReason(AppFeature feature, const platform::UserDefaults& defaults,
                                            AppLanguage language);

// Generated from the catalogue: the description without the cleaner's suffix, the suffix, and
// the texts whose catalog field does not exist yet (their English wording stands in).
QString plainDescription(AppFeature feature, const Strings& strings, const FeatureHubStrings& hub, AppLanguage language);
QString whatsAppDownloadsDescription(AppLanguage language);
// The wallpaper section's line in the panel layout editor.
QString wallpaperPanelDescription(AppLanguage language);
QStringList textsAwaitingTheirCatalog();

} // namespace AppFeatureTexts
