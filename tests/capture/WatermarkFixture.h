#pragma once

#include "capture/WatermarkStyle.h"

#include <optional>

// Watermark styles for tests of what travels in a backup.
namespace WatermarkFixture {

using ScreenshotSupport::WatermarkStyle;

inline WatermarkStyle style(WatermarkStyle::Kind kind, const QString& text, std::optional<QString> path = std::nullopt) {
    WatermarkStyle s;
    s.kind = kind;
    s.text = text;
    s.imagePath = std::move(path);
    return s;
}

} // namespace WatermarkFixture
