#include "recorder/RecorderTextOverlay.h"

namespace {
// Indexed by the enumeration's value.
constexpr const char16_t* anchorNames[] = {
    u"topLeading",    u"top",    u"topTrailing",
    u"leading",       u"center", u"trailing",
    u"bottomLeading", u"bottom", u"bottomTrailing",
};
static_assert(std::size(anchorNames) == RecorderTextOverlay::allAnchors.size());
} // namespace

QString RecorderTextOverlay::rawValue(Anchor anchor) {
    return QString::fromUtf16(anchorNames[static_cast<std::size_t>(anchor)]);
}

std::optional<RecorderTextOverlay::Anchor> RecorderTextOverlay::anchorFromRaw(const QString& raw) {
    for (Anchor anchor : allAnchors) {
        if (rawValue(anchor) == raw)
            return anchor;
    }
    return std::nullopt;
}
