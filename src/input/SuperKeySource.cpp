#include "input/SuperKeySource.h"

#include <QtCore/QStringView>

namespace {

constexpr std::array<const char16_t*, 5> names = {u"capsLock", u"rightCommand", u"rightOption", u"rightControl",
                                                  u"rightShift"};
constexpr std::array<const char16_t*, 5> symbols = {u"capslock", u"command", u"option", u"control", u"shift"};
// The key name of each right-hand key as the desktop writes it; Caps Lock has none.
constexpr std::array<const char16_t*, 5> keyCaps = {nullptr, u"Super", u"Alt", u"Ctrl", u"Shift"};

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
