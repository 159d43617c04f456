#pragma once

#include "recorder/RecorderTextOverlay.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace ScreenshotSupport {

// Saved backdrop and watermark preset lists keep at most this many entries, the newest.
inline constexpr int backdropPresetLimit = 12;

// The watermark of an exported screenshot: a line of text or a picture at one of nine anchors.
// Stored as compact JSON under `screenshotWatermarkStyle`; preset lists under
// `screenshotWatermarkPresets`.
struct WatermarkStyle {
    enum class Kind { none, text, image };

    static constexpr double defaultSize = 0.3;
    static constexpr double defaultOpacity = 0.4;
    static constexpr int textLimit = 120; // user-perceived characters

    Kind kind = Kind::none;
    QString text;
    std::optional<QString> imagePath;
    QString color = QStringLiteral("white"); // a ColorID raw value once sanitized
    RecorderTextOverlay::Anchor anchor = RecorderTextOverlay::Anchor::bottomTrailing;
    double size = defaultSize;
    double opacity = defaultOpacity;
    double rotation = 0; // degrees

    // Text trimmed and cut to textLimit, an unknown colour white, numbers held to their ranges
    // (size 0...1, opacity 0.05...1, rotation -90...90; a number that is not finite takes its
    // default), and a text or image watermark with nothing to draw becomes kind none.
    WatermarkStyle sanitized() const;

    // The style as it is, not sanitized; an empty text when a number is not finite.
    QString encoded() const;
    // The sanitized style of a JSON text; the default style for an absent, empty or invalid text.
    static WatermarkStyle decoded(const std::optional<QString>& json);

    // The stored object. Required: "kind", "text", "color", "anchor", "size", "opacity",
    // "rotation"; "imagePath" is optional (null counts as absent). Nothing for a missing key, a
    // wrong JSON type or an unknown kind or anchor; other keys are ignored.
    static std::optional<WatermarkStyle> fromJson(const QJsonValue& value);
    // fromJson() of a JSON text; nothing for an absent or empty text.
    static std::optional<WatermarkStyle> fromJsonText(const std::optional<QString>& json);
    // Nothing when a number is not finite.
    std::optional<QJsonObject> toJson() const;

    friend bool operator==(const WatermarkStyle&, const WatermarkStyle&) = default;
};

QString rawValue(WatermarkStyle::Kind kind);

// The presets of a stored list, each sanitized, without those that end up of kind none, the last
// backdropPresetLimit of them. An absent or empty text, or one that is not an array of valid style
// objects (one bad element spoils the list), gives an empty list.
QList<WatermarkStyle> decodedWatermarkPresets(const std::optional<QString>& json);
// The JSON text of the last backdropPresetLimit presets, as they are; "[]" when one cannot be
// encoded.
QString encodedWatermarkPresets(const QList<WatermarkStyle>& presets);

} // namespace ScreenshotSupport
