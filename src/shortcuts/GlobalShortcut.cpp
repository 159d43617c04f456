#include "shortcuts/GlobalShortcut.h"

#include "platform/settings/UserDefaults.h"
#include "shortcuts/KeyboardLayoutLabels.h"

#include <QtCore/QHash>
#include <array>
#include <limits>

namespace {

// Keys whose label does not depend on the keyboard layout, named as desktops name them.
const QHash<qint64, QString>& specialKeyLabels() {
    static const QHash<qint64, QString> labels{
        {36, QStringLiteral("Return")}, {48, QStringLiteral("Tab")}, {49, QStringLiteral("Space")},
        {51, QStringLiteral("Backspace")}, {53, QStringLiteral("Esc")}, {76, QStringLiteral("Enter")},
        {122, QStringLiteral("F1")}, {120, QStringLiteral("F2")}, {99, QStringLiteral("F3")},
        {118, QStringLiteral("F4")}, {96, QStringLiteral("F5")}, {97, QStringLiteral("F6")},
        {98, QStringLiteral("F7")}, {100, QStringLiteral("F8")}, {101, QStringLiteral("F9")},
        {109, QStringLiteral("F10")}, {103, QStringLiteral("F11")}, {111, QStringLiteral("F12")},
        {105, QStringLiteral("F13")}, {107, QStringLiteral("F14")}, {113, QStringLiteral("F15")},
        {106, QStringLiteral("F16")}, {64, QStringLiteral("F17")}, {79, QStringLiteral("F18")},
        {80, QStringLiteral("F19")}, {90, QStringLiteral("F20")}, {115, QStringLiteral("Home")},
        {119, QStringLiteral("End")}, {116, QStringLiteral("Page Up")}, {121, QStringLiteral("Page Down")},
        {117, QStringLiteral("Delete")}, {123, QStringLiteral("\u2190")}, {124, QStringLiteral("\u2192")},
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

constexpr std::array<qint64, 20> kStandaloneFunctionKeys{122, 120, 99, 118, 96, 97, 98, 100, 101, 109,
                                                         103, 111, 105, 107, 113, 106, 64, 79, 80, 90};
constexpr std::array<qint64, 10> kOtherFunctionKeys{114, 115, 119, 116, 121, 117, 123, 124, 126, 125};
constexpr std::array<qint64, 22> kNumericPadKeys{82, 83, 84, 85, 86, 87, 88, 89, 91, 92, 71,
                                                 65, 75, 76, 81, 78, 67, 69, 123, 124, 126, 125};

constexpr quint64 kNumericPadFlag = 0x200000;
constexpr qint64 kDelete = 51;
constexpr qint64 kForwardDelete = 117;
constexpr qint64 kNoKey = 65535;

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

std::optional<QString> GlobalShortcut::fallbackAnsiKeyLabel(qint64 keyCode) {
    if (keyCode < 0 || keyCode >= static_cast<qint64>(usLayoutLabels.size()))
        return std::nullopt;
    const char16_t c = usLayoutLabels[static_cast<size_t>(keyCode)];
    if (c == 0)
        return std::nullopt;
    return QString(QChar(c));
}

std::optional<QString> GlobalShortcut::layoutKeyLabel(qint64 keyCode, bool usesCommand, bool usesShift,
                                                      bool capsLockOn) {
    return KeyboardLayoutLabels::shared().label(keyCode, usesCommand, usesShift, capsLockOn);
}

// The special keys, then the user's layout, then the US layout.
std::optional<QString> GlobalShortcut::keyLabel() const {
    if (!hasUsableKeyCode())
        return std::nullopt;
    const auto special = specialKeyLabels().constFind(keyCode);
    if (special != specialKeyLabels().constEnd())
        return *special;
    if (auto label = layoutKeyLabel(keyCode, modifiers.contains(GlobalShortcutModifiers::command), false, false))
        return label;
    return fallbackAnsiKeyLabel(keyCode);
}

bool GlobalShortcut::hasPrintableKey() const { return hasUsableKeyCode() && keyLabel().has_value(); }

bool GlobalShortcut::isValid() const {
    if (!hasPrintableKey())
        return false;
    return modifiers.hasPrimaryModifier() || standaloneFunctionKeys().contains(keyCode);
}

GlobalShortcut GlobalShortcut::saved(const QString& key, GlobalShortcut fallback, const platform::UserDefaults& defaults) {
    const std::optional<QString> stored = defaults.stringValue(key);
    if (!stored)
        return fallback;
    return fromStorageValue(*stored).value_or(fallback);
}

bool GlobalShortcut::clearsShortcut(qint64 keyCode, GlobalShortcutModifiers modifiers) {
    const GlobalShortcutModifiers primary =
        GlobalShortcutModifiers::control | GlobalShortcutModifiers::option | GlobalShortcutModifiers::command;
    return (keyCode == kDelete || keyCode == kForwardDelete) && (modifiers & primary).isEmpty();
}

const QSet<qint64>& GlobalShortcut::functionKeys() {
    static const QSet<qint64> keys = [] {
        QSet<qint64> set(kStandaloneFunctionKeys.begin(), kStandaloneFunctionKeys.end());
        set.unite(QSet<qint64>(kOtherFunctionKeys.begin(), kOtherFunctionKeys.end()));
        return set;
    }();
    return keys;
}

const QSet<qint64>& GlobalShortcut::standaloneFunctionKeys() {
    static const QSet<qint64> keys(kStandaloneFunctionKeys.begin(), kStandaloneFunctionKeys.end());
    return keys;
}

const QSet<qint64>& GlobalShortcut::numericPadKeys() {
    static const QSet<qint64> keys(kNumericPadKeys.begin(), kNumericPadKeys.end());
    return keys;
}

QString GlobalShortcut::displayString() const { return keyCaps().join(u'+'); }

QStringList GlobalShortcut::keyCaps() const {
    QStringList caps = modifiers.keyCaps();
    caps.append(keyLabel().value_or(QStringLiteral("Key ") + QString::number(keyCode)));
    return caps;
}

std::optional<QString> GlobalShortcut::superKeyAlternative(const QString& sourceLabel,
                                                           GlobalShortcutModifiers superKeyModifiers) const {
    if (!superKeyModifiers.hasPrimaryModifier() || superKeyModifiers != modifiers)
        return std::nullopt;
    return sourceLabel + QStringLiteral(" + ") + keyCaps().constLast();
}

quint32 GlobalShortcut::hotKeyCode() const {
    if (keyCode < 0 || keyCode > static_cast<qint64>(std::numeric_limits<quint32>::max()))
        return 0;
    return static_cast<quint32>(keyCode);
}

quint64 GlobalShortcut::syntheticEventFlags() const {
    quint64 flags = modifiers.cgFlags();
    if (functionKeys().contains(keyCode))
        flags |= functionKeyFlag;
    if (numericPadKeys().contains(keyCode))
        flags |= kNumericPadFlag;
    return flags;
}

bool GlobalShortcut::isStandardPasteCommand() const { return keyCode == 9 && modifiers == GlobalShortcutModifiers::command; }

bool GlobalShortcut::matches(const KeyEvent& event, bool allowingExtraShift, GlobalShortcutModifiers tolerating) const {
    if (event.keyCode != keyCode)
        return false;
    const GlobalShortcutModifiers held = GlobalShortcutModifiers::fromCGFlags(event.flags);
    if (!held.contains(modifiers))
        return false;
    // Tolerated modifiers drop out, except those the shortcut itself asks for.
    qint64 effective = held.rawValue & ~(tolerating.rawValue & ~modifiers.rawValue);
    if (allowingExtraShift && !modifiers.contains(GlobalShortcutModifiers::shift))
        effective &= ~GlobalShortcutModifiers::shift.rawValue;
    return effective == modifiers.rawValue;
}

bool GlobalShortcut::matchesByCharacter(const KeyEvent& event, GlobalShortcutModifiers tolerating) const {
    const GlobalShortcutModifiers held = GlobalShortcutModifiers::fromCGFlags(event.flags);
    if (!held.contains(modifiers))
        return false;
    const qint64 extra = held.rawValue & ~modifiers.rawValue & ~tolerating.rawValue;
    const qint64 allowedExtra = (GlobalShortcutModifiers::option | GlobalShortcutModifiers::shift).rawValue;
    if (extra & ~allowedExtra)
        return false;
    const std::optional<QString> label = keyLabel();
    if (!label || label->toUcs4().size() != 1)
        return false;
    const QString typed = event.characters.left(4).trimmed();
    if (typed.isEmpty())
        return false;
    return typed.toUpper() == label->toUpper();
}

bool GlobalShortcut::matchesLiveSystemShortcut(const GlobalShortcut& shortcut, const QList<LiveSystemShortcut>& entries) {
    if (shortcut.keyCode == kNoKey)
        return false;
    for (const LiveSystemShortcut& entry : entries) {
        if (!entry.enabled || entry.shortcut.keyCode != shortcut.keyCode || entry.shortcut.modifiers != shortcut.modifiers)
            continue;
        // An entry that needs fn is typed only with a key that carries fn anyway.
        if (!entry.requiresFunctionKey || functionKeys().contains(shortcut.keyCode))
            return true;
    }
    return false;
}

bool GlobalShortcut::matchesSystemShortcut(const GlobalShortcut& shortcut, const std::optional<QVariantMap>& symbolicHotKeys) {
    if (!symbolicHotKeys || shortcut.keyCode == kNoKey)
        return false;
    const auto isNumber = [](const QVariant& v) {
        const int type = v.typeId();
        return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double ||
               type == QMetaType::Bool || type == QMetaType::UInt || type == QMetaType::ULongLong;
    };
    for (const QVariant& entryValue : *symbolicHotKeys) {
        if (entryValue.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = entryValue.toMap();
        const QVariant enabled = entry.value(QStringLiteral("enabled"));
        if (!isNumber(enabled) || !enabled.toBool())
            continue;
        const QVariant valueVariant = entry.value(QStringLiteral("value"));
        if (valueVariant.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap value = valueVariant.toMap();
        const QVariant type = value.value(QStringLiteral("type"));
        if (type.typeId() != QMetaType::QString || type.toString() != QLatin1String("standard"))
            continue;
        const QVariant parametersVariant = value.value(QStringLiteral("parameters"));
        if (parametersVariant.typeId() != QMetaType::QVariantList)
            continue;
        const QVariantList parameters = parametersVariant.toList();
        if (parameters.size() < 3 || !std::all_of(parameters.begin(), parameters.end(), isNumber))
            continue;
        if (parameters.at(1).toLongLong() != shortcut.keyCode)
            continue;
        const quint64 flags = parameters.at(2).toULongLong();
        if (GlobalShortcutModifiers::fromCGFlags(flags) != shortcut.modifiers)
            continue;
        if (!(flags & functionKeyFlag) || functionKeys().contains(shortcut.keyCode))
            return true;
    }
    return false;
}

std::optional<QVariantMap> GlobalShortcut::systemSymbolicHotKeys() { return std::nullopt; }

bool GlobalShortcut::conflictsWithSystemShortcut(const GlobalShortcut& shortcut,
                                                 const std::optional<QList<LiveSystemShortcut>>& liveEntries,
                                                 const SymbolicHotKeysSupplier& symbolicHotKeys,
                                                 const QSet<qint32>& permitted) {
    if (liveEntries && !liveEntries->isEmpty()) {
        QList<LiveSystemShortcut> others;
        for (const LiveSystemShortcut& entry : *liveEntries) {
            if (!permitted.contains(entry.id))
                others.append(entry);
        }
        return matchesLiveSystemShortcut(shortcut, others);
    }
    std::optional<QVariantMap> stored = symbolicHotKeys ? symbolicHotKeys() : std::nullopt;
    if (!stored)
        return false;
    QVariantMap filtered;
    for (auto it = stored->constBegin(); it != stored->constEnd(); ++it) {
        bool ok = false;
        const qint32 id = it.key().trimmed() == it.key() ? it.key().toInt(&ok) : 0;
        if (!ok || !permitted.contains(id)) // an id that does not read stays
            filtered.insert(it.key(), it.value());
    }
    return matchesSystemShortcut(shortcut, filtered);
}

LiveSystemShortcut::LiveSystemShortcut(qint32 id, qint64 keyCode, quint64 flags, bool enabled)
    : id(id),
      shortcut(keyCode, GlobalShortcutModifiers::fromCGFlags(flags)),
      enabled(enabled),
      requiresFunctionKey((flags & GlobalShortcut::functionKeyFlag) != 0) {}
