#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

// A caption on a recording's timeline. Its anchor is shared: image overlays and the screenshot
// watermark place themselves with it and store it by its raw value.
struct RecorderTextOverlay {
    // The nine placement positions; the raw value is the case name.
    enum class Anchor { topLeading, top, topTrailing, leading, center, trailing, bottomLeading, bottom, bottomTrailing };

    static constexpr std::array<Anchor, 9> allAnchors = {
        Anchor::topLeading,    Anchor::top,    Anchor::topTrailing,
        Anchor::leading,       Anchor::center, Anchor::trailing,
        Anchor::bottomLeading, Anchor::bottom, Anchor::bottomTrailing,
    };

    static QString rawValue(Anchor anchor);
    // The anchor with exactly that raw value (case-sensitive); nothing for any other text.
    static std::optional<Anchor> anchorFromRaw(const QString& raw);
};
