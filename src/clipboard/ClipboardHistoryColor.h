#pragma once

#include <QtCore/QString>
#include <optional>

// A colour written the way style sheets write it (#rgb, #rrggbbaa, rgb(…), rgba(…), hsl(…),
// hsla(…)), recognised in a copied text so the history can show a swatch beside it.
struct ClipboardHistoryColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // Longer texts, in UTF-8 bytes, are not examined at all.
    static constexpr int maxLength = 64;

    // The colour a whole text names; none when it is no colour literal.
    static std::optional<ClipboardHistoryColor> fromText(const QString& text);

    bool operator==(const ClipboardHistoryColor&) const = default;
};
