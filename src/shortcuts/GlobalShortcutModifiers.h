#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// The four modifier keys of a global shortcut, as a set of bits. Members are always listed,
// written and drawn in the order control, option, shift, command.
struct GlobalShortcutModifiers {
    qint64 rawValue = 0;

    static const GlobalShortcutModifiers control;
    static const GlobalShortcutModifiers option;
    static const GlobalShortcutModifiers shift;
    static const GlobalShortcutModifiers command;
    // All four members (15).
    static const GlobalShortcutModifiers validMask;

    constexpr bool contains(GlobalShortcutModifiers other) const {
        return (rawValue & other.rawValue) == other.rawValue;
    }
    constexpr bool isEmpty() const { return rawValue == 0; }
    // Control, option or command; shift alone does not count.
    constexpr bool hasPrimaryModifier() const { return (rawValue & 0b1011) != 0; }

    constexpr GlobalShortcutModifiers operator|(GlobalShortcutModifiers o) const { return {rawValue | o.rawValue}; }
    constexpr GlobalShortcutModifiers operator&(GlobalShortcutModifiers o) const { return {rawValue & o.rawValue}; }
    constexpr bool operator==(const GlobalShortcutModifiers&) const = default;

    // Event-flag bits of the members: shift 0x20000, control 0x40000, option 0x80000,
    // command 0x100000. Other flag bits (caps lock, fn, numeric pad, device bits) are dropped.
    quint64 cgFlags() const;
    static GlobalShortcutModifiers fromCGFlags(quint64 flags);

    // "Ctrl", "Alt", "Shift", "Super" as desktops write them: one cap per member, in member order.
    QStringList keyCaps() const;
    // "control", "option", "shift", "command": one token per member, in member order.
    QStringList storageTokens() const;
    // The stored form of a modifier set without a key: the tokens joined with "+"
    // ("control+option+shift+command"; the empty text for no modifiers).
    QString storageValue() const;
    // Reads a modifier set in that form. Empty pieces are skipped, so separators may repeat;
    // any piece that is not exactly one of the four tokens makes the whole text unreadable.
    static std::optional<GlobalShortcutModifiers> fromStorageValue(QStringView text);
};

inline constexpr GlobalShortcutModifiers GlobalShortcutModifiers::control{1};
inline constexpr GlobalShortcutModifiers GlobalShortcutModifiers::option{2};
inline constexpr GlobalShortcutModifiers GlobalShortcutModifiers::shift{4};
inline constexpr GlobalShortcutModifiers GlobalShortcutModifiers::command{8};
inline constexpr GlobalShortcutModifiers GlobalShortcutModifiers::validMask{15};
