#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <optional>

// The capture settings in a settings backup: watermark images and logos are files of this machine,
// so they never leave it, and an import keeps this machine's own.
namespace CaptureSettingsPortability {

// Registers the rule with the settings backup (once; later calls change nothing).
void registerRule();

// Drops image paths from the watermark style and its presets (image presets go entirely) and turns
// logo watermarks of the media images into text or nothing.
void makePortable(QVariantMap& settings);

// The restored watermark (the default style when absent or invalid) with this machine's image
// path, sanitized, as JSON text.
QString restoredScreenshotWatermark(const std::optional<QString>& restored, const std::optional<QString>& local);
// The restored text presets, as many of the newest as leave room for this machine's image presets,
// followed by those.
QString restoredScreenshotWatermarkPresets(const std::optional<QString>& restored, const std::optional<QString>& local);

} // namespace CaptureSettingsPortability
