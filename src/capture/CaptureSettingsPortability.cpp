#include "capture/CaptureSettingsPortability.h"

#include "capture/MediaImageOptions.h"
#include "capture/MediaImageProfile.h"
#include "capture/WatermarkStyle.h"
#include "core/settings/DefaultsKey.h"
#include "core/settingsbackup/PortableSettings.h"
#include "platform/settings/UserDefaults.h"

using PortableSettings::textOf;
using ScreenshotSupport::WatermarkStyle;

namespace CaptureSettingsPortability {

void registerRule() {
    PortableSettings::add(QStringLiteral("capture"), {
        makePortable,
        [](const platform::UserDefaults& local) {
            const auto watermark = local.stringValue(DefaultsKey::screenshotWatermarkStyle);
            const auto presets = local.stringValue(DefaultsKey::screenshotWatermarkPresets);
            return [watermark, presets](const QVariantMap& restored, QVariantMap& writes) {
                // Written on every import, so this machine's watermark image survives one without these keys.
                writes.insert(DefaultsKey::screenshotWatermarkStyle,
                              restoredScreenshotWatermark(textOf(restored.value(DefaultsKey::screenshotWatermarkStyle)),
                                                          watermark));
                writes.insert(DefaultsKey::screenshotWatermarkPresets,
                              restoredScreenshotWatermarkPresets(
                                  textOf(restored.value(DefaultsKey::screenshotWatermarkPresets)), presets));
            };
        },
    });
}

void makePortable(QVariantMap& settings) {
    if (const auto text = textOf(settings.value(DefaultsKey::screenshotWatermarkStyle))) {
        WatermarkStyle style = WatermarkStyle::fromJsonText(*text).value_or(WatermarkStyle());
        style.imagePath.reset();
        settings.insert(DefaultsKey::screenshotWatermarkStyle, style.encoded());
    }

    if (const auto text = textOf(settings.value(DefaultsKey::screenshotWatermarkPresets))) {
        QList<WatermarkStyle> kept;
        for (WatermarkStyle preset : ScreenshotSupport::decodedWatermarkPresets(*text)) {
            if (preset.kind == WatermarkStyle::Kind::image)
                continue;
            preset.imagePath.reset();
            kept.append(preset);
        }
        settings.insert(DefaultsKey::screenshotWatermarkPresets, ScreenshotSupport::encodedWatermarkPresets(kept));
    }

    if (const auto text = textOf(settings.value(DefaultsKey::mediaImageProfiles))) {
        if (const auto portable = MediaSupport::portableImageProfiles(*text))
            settings.insert(DefaultsKey::mediaImageProfiles, *portable);
        else
            settings.remove(DefaultsKey::mediaImageProfiles);
    }

    if (const auto kind = textOf(settings.value(DefaultsKey::mediaImageWatermarkKind))) {
        switch (sanitizedMediaImageWatermarkKind(*kind)) {
        case MediaImageWatermarkKind::logo:
            settings.insert(DefaultsKey::mediaImageWatermarkKind, rawValue(MediaImageWatermarkKind::off));
            break;
        case MediaImageWatermarkKind::textAndLogo: {
            const QString text = textOf(settings.value(DefaultsKey::mediaImageWatermarkText)).value_or(QString());
            const auto portable = text.trimmed().isEmpty() ? MediaImageWatermarkKind::off : MediaImageWatermarkKind::text;
            settings.insert(DefaultsKey::mediaImageWatermarkKind, rawValue(portable));
            break;
        }
        case MediaImageWatermarkKind::off:
        case MediaImageWatermarkKind::text:
            break;
        }
    }
}

QString restoredScreenshotWatermark(const std::optional<QString>& restored, const std::optional<QString>& local) {
    WatermarkStyle style = WatermarkStyle::fromJsonText(restored).value_or(WatermarkStyle());
    style.imagePath = WatermarkStyle::decoded(local).imagePath;
    return style.sanitized().encoded();
}

QString restoredScreenshotWatermarkPresets(const std::optional<QString>& restored, const std::optional<QString>& local) {
    QList<WatermarkStyle> kept;
    for (const WatermarkStyle& preset : ScreenshotSupport::decodedWatermarkPresets(local)) {
        if (preset.kind == WatermarkStyle::Kind::image)
            kept.append(preset);
    }
    QList<WatermarkStyle> carried;
    for (WatermarkStyle preset : ScreenshotSupport::decodedWatermarkPresets(restored)) {
        if (preset.kind != WatermarkStyle::Kind::text)
            continue;
        preset.imagePath.reset();
        carried.append(preset);
    }
    const qsizetype room = std::max<qsizetype>(0, ScreenshotSupport::backdropPresetLimit - kept.size());
    return ScreenshotSupport::encodedWatermarkPresets(carried.mid(std::max<qsizetype>(0, carried.size() - room)) + kept);
}

} // namespace CaptureSettingsPortability
