#include "capture/ColorID.h"

namespace ScreenshotSupport {

namespace {
// Indexed by the enumeration's value.
constexpr const char16_t* colorNames[] = {u"red", u"orange", u"yellow", u"green", u"blue", u"purple", u"black", u"white"};
static_assert(std::size(colorNames) == allColorIDs.size());
} // namespace

QString rawValue(ColorID color) { return QString::fromUtf16(colorNames[static_cast<std::size_t>(color)]); }

std::optional<ColorID> colorIDFromRaw(const QString& raw) {
    for (ColorID color : allColorIDs) {
        if (rawValue(color) == raw)
            return color;
    }
    return std::nullopt;
}

} // namespace ScreenshotSupport
