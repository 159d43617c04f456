#include "input/SuperKeySource.h"

#include <QtCore/QStringView>

namespace {

constexpr std::array<const char16_t*, 5> names = {u"capsLock", u"rightCommand", u"rightOption", u"rightControl",
                                                  u"rightShift"};
constexpr std::array<const char16_t*, 5> symbols = {u"capslock", u"command", u"option", u"control", u"shift"};
// The key-cap glyph of each right-hand key; Caps Lock has none.
constexpr std::array<const char16_t*, 5> keyCaps = {nullptr, u"\u2318", u"\u2325", u"\u2303", u"\u21E7"};

} // namespace

namespace SuperKeySourceSupport {

QString rawValue(SuperKeySource source) { return QStringView(names[static_cast<std::size_t>(source)]).toString(); }

SuperKeySource sanitized(const std::optional<QString>& stored) {
    if (stored) {
        for (SuperKeySource source : allCases) {
            if (*stored == rawValue(source))
                return source;
        }
    }
    return SuperKeySource::capsLock;
}

QString systemImage(SuperKeySource source) { return QStringView(symbols[static_cast<std::size_t>(source)]).toString(); }

std::optional<QString> symbol(SuperKeySource source) {
    if (const char16_t* glyph = keyCaps[static_cast<std::size_t>(source)])
        return QStringView(glyph).toString();
    return std::nullopt;
}

} // namespace SuperKeySourceSupport
