#include "recorder/RecorderSettingsPortability.h"

#include "core/settings/DefaultsKey.h"
#include "core/settingsbackup/PortableSettings.h"
#include "platform/settings/UserDefaults.h"
#include "recorder/RecorderEditPreset.h"

#include <algorithm>

using platform::Plist::Type;
using platform::Plist::typeOf;

namespace RecorderSettingsPortability {

void registerRule() {
    PortableSettings::add(QStringLiteral("recorder"), {
        makePortable,
        [](const platform::UserDefaults& local) {
            const auto localPresets = local.dataValue(DefaultsKey::recorderEditorPresets);
            return [localPresets](const QVariantMap& restored, QVariantMap& writes) {
                const QVariant presets = restored.value(DefaultsKey::recorderEditorPresets);
                if (typeOf(presets) == Type::Data)
                    writes.insert(DefaultsKey::recorderEditorPresets,
                                  preservingLocalPresetImages(presets.toByteArray(), localPresets));
            };
        },
    });
}

void makePortable(QVariantMap& settings) {
    const QVariant presetData = settings.value(DefaultsKey::recorderEditorPresets);
    if (typeOf(presetData) != Type::Data)
        return;
    auto presets = RecorderEditPreset::decodedList(presetData.toByteArray());
    if (!presets)
        return;
    for (RecorderEditPreset& preset : *presets) {
        if (preset.images && !preset.images->isEmpty())
            preset.images.reset();
    }
    if (const auto data = RecorderEditPreset::encodedList(*presets))
        settings.insert(DefaultsKey::recorderEditorPresets, *data);
    else
        settings.remove(DefaultsKey::recorderEditorPresets);
}

QByteArray preservingLocalPresetImages(const QByteArray& restored, const std::optional<QByteArray>& local) {
    auto presets = RecorderEditPreset::decodedList(restored);
    const auto localPresets = local ? RecorderEditPreset::decodedList(*local) : std::nullopt;
    if (!presets || !localPresets)
        return restored;
    for (RecorderEditPreset& preset : *presets) {
        if (preset.images)
            continue;
        const auto match = std::find_if(localPresets->begin(), localPresets->end(),
                                        [&](const RecorderEditPreset& candidate) { return candidate.id == preset.id; });
        if (match != localPresets->end())
            preset.images = match->images;
    }
    return RecorderEditPreset::encodedList(*presets).value_or(restored);
}

} // namespace RecorderSettingsPortability
