#include "shortcuts/GlobalShortcutModifiers.h"

#include <array>

namespace {
struct Member {
    GlobalShortcutModifiers modifier;
    QStringView token;
    QStringView cap;
};
constexpr std::array<Member, 4> members{{
    {GlobalShortcutModifiers::control, u"control", u"Ctrl"},
    {GlobalShortcutModifiers::option, u"option", u"Alt"},
    {GlobalShortcutModifiers::shift, u"shift", u"Shift"},
    {GlobalShortcutModifiers::command, u"command", u"Super"},
}};
} // namespace

QStringList GlobalShortcutModifiers::storageTokens() const {
    QStringList tokens;
    for (const Member& m : members) {
        if (contains(m.modifier))
            tokens.append(m.token.toString());
    }
    return tokens;
}

QStringList GlobalShortcutModifiers::keyCaps() const {
    QStringList caps;
    for (const Member& m : members) {
        if (contains(m.modifier))
            caps.append(m.cap.toString());
    }
    return caps;
}

QString GlobalShortcutModifiers::storageValue() const { return storageTokens().join(u'+'); }

std::optional<GlobalShortcutModifiers> GlobalShortcutModifiers::fromStorageValue(QStringView text) {
    GlobalShortcutModifiers result;
    for (QStringView piece : text.split(u'+', Qt::SkipEmptyParts)) {
        auto found = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.token == piece; });
        if (found == members.end())
            return std::nullopt;
        result = result | found->modifier;
    }
    return result;
}

namespace {
constexpr quint64 kShiftFlag = 0x20000;
constexpr quint64 kControlFlag = 0x40000;
constexpr quint64 kOptionFlag = 0x80000;
constexpr quint64 kCommandFlag = 0x100000;
} // namespace

quint64 GlobalShortcutModifiers::cgFlags() const {
    quint64 flags = 0;
    if (contains(control))
        flags |= kControlFlag;
    if (contains(option))
        flags |= kOptionFlag;
    if (contains(shift))
        flags |= kShiftFlag;
    if (contains(command))
        flags |= kCommandFlag;
    return flags;
}

GlobalShortcutModifiers GlobalShortcutModifiers::fromCGFlags(quint64 flags) {
    GlobalShortcutModifiers result;
    if (flags & kControlFlag)
        result = result | control;
    if (flags & kOptionFlag)
        result = result | option;
    if (flags & kShiftFlag)
        result = result | shift;
    if (flags & kCommandFlag)
        result = result | command;
    return result;
}
