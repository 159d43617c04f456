#include "core/system/GlobalShortcut.h"

#include <QtCore/QHash>
#include <array>
#include <limits>

namespace {

// Keys whose label does not depend on the keyboard layout.
const QHash<qint64, QString>& specialKeyLabels() {
    static const QHash<qint64, QString> labels{
        {36, QStringLiteral("Return")}, {48, QStringLiteral("Tab")}, {49, QStringLiteral("Space")},
        {51, QStringLiteral("\u232B")}, {53, QStringLiteral("Esc")}, {76, QStringLiteral("\u2324")},
        {122, QStringLiteral("F1")}, {120, QStringLiteral("F2")}, {99, QStringLiteral("F3")},
        {118, QStringLiteral("F4")}, {96, QStringLiteral("F5")}, {97, QStringLiteral("F6")},
        {98, QStringLiteral("F7")}, {100, QStringLiteral("F8")}, {101, QStringLiteral("F9")},
        {109, QStringLiteral("F10")}, {103, QStringLiteral("F11")}, {111, QStringLiteral("F12")},
        {105, QStringLiteral("F13")}, {107, QStringLiteral("F14")}, {113, QStringLiteral("F15")},
        {106, QStringLiteral("F16")}, {64, QStringLiteral("F17")}, {79, QStringLiteral("F18")},
        {80, QStringLiteral("F19")}, {90, QStringLiteral("F20")}, {115, QStringLiteral("\u2196")},
        {119, QStringLiteral("\u2198")}, {116, QStringLiteral("\u21DE")}, {121, QStringLiteral("\u21DF")},
        {117, QStringLiteral("\u2326")}, {123, QStringLiteral("\u2190")}, {124, QStringLiteral("\u2192")},
        {125, QStringLiteral("\u2193")}, {126, QStringLiteral("\u2191")},
    };
    return labels;
}

// Labels of the US layout for key codes 0 to 50; 36, 48 and 49 are special keys instead.
constexpr std::array<char16_t, 51> usLayoutLabels{
    u'A', u'S', u'D', u'F', u'H', u'G', u'Z', u'X', u'C', u'V', u'\u00A7', u'B', u'Q', u'W', u'E', u'R', u'Y',
    u'T', u'1', u'2', u'3', u'4', u'6', u'5', u'=', u'9', u'7', u'-', u'8', u'0', u']', u'O', u'U', u'[',
    u'I', u'P', 0,    u'L', u'J', u'\'', u'K', u';', u'\\', u',', u'/', u'N', u'M', u'.', 0,    0,    u'`',
};

constexpr std::array<qint64, 20> standaloneFunctionKeys{122, 120, 99, 118, 96, 97, 98, 100, 101, 109,
                                                        103, 111, 105, 107, 113, 106, 64, 79, 80, 90};

// A whole decimal number with an optional sign; nothing else, not even spaces.
std::optional<qint64> parseKeyCode(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulate as a negative number so that the most negative value fits too.
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == std::numeric_limits<qint64>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

} // namespace

QString GlobalShortcut::storageValue() const {
    return modifiers.storageValue() + u':' + QString::number(keyCode);
}

std::optional<GlobalShortcut> GlobalShortcut::fromStorageValue(QStringView text, bool requiringModifier) {
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const std::optional<qint64> keyCode = parseKeyCode(text.mid(colon + 1));
    if (!keyCode)
        return std::nullopt;
    const std::optional<GlobalShortcutModifiers> modifiers =
        GlobalShortcutModifiers::fromStorageValue(text.left(colon));
    if (!modifiers)
        return std::nullopt;
    const GlobalShortcut shortcut(*keyCode, *modifiers);
    const bool acceptable = requiringModifier ? shortcut.isValid() : shortcut.hasPrintableKey();
    if (!acceptable)
        return std::nullopt;
    return shortcut;
}

// The special keys first, then the US layout. The labels of the user's own keyboard layout
// belong between the two and come with the layout label cache.
std::optional<QString> GlobalShortcut::keyLabel() const {
    if (!hasUsableKeyCode())
        return std::nullopt;
    const auto special = specialKeyLabels().constFind(keyCode);
    if (special != specialKeyLabels().constEnd())
        return *special;
    if (keyCode < static_cast<qint64>(usLayoutLabels.size())) {
        const char16_t c = usLayoutLabels[static_cast<size_t>(keyCode)];
        if (c != 0)
            return QString(QChar(c));
    }
    return std::nullopt;
}

bool GlobalShortcut::hasPrintableKey() const { return hasUsableKeyCode() && keyLabel().has_value(); }

bool GlobalShortcut::isValid() const {
    if (!hasPrintableKey())
        return false;
    if (modifiers.hasPrimaryModifier())
        return true;
    const auto end = standaloneFunctionKeys.end();
    return std::find(standaloneFunctionKeys.begin(), end, keyCode) != end;
}
