#include "shortcuts/ShortcutRecorderSupport.h"

namespace ShortcutRecorderSupport {

namespace {
constexpr qint64 escapeKey = 53;
}

KeyDecision decide(qint64 keyCode, GlobalShortcutModifiers modifiers, quint64 flags, bool requiresModifier,
                   bool canClear) {
    if (keyCode == escapeKey && !modifiers.hasPrimaryModifier())
        return {KeyOutcome::cancel, std::nullopt};
    if (GlobalShortcut::clearsShortcut(keyCode, modifiers))
        return {canClear ? KeyOutcome::clear : KeyOutcome::ignore, std::nullopt};
    const GlobalShortcut candidate(keyCode, modifiers);
    if (!requiresModifier && (flags & GlobalShortcut::functionKeyFlag) &&
        !(candidate.syntheticEventFlags() & GlobalShortcut::functionKeyFlag))
        return {KeyOutcome::refuseSilently, std::nullopt};
    const bool valid = requiresModifier ? candidate.isValid() : candidate.hasPrintableKey();
    if (!valid)
        return {KeyOutcome::refuse, std::nullopt};
    return {KeyOutcome::accept, candidate};
}

HeldModifiers modifiersChanged(GlobalShortcutModifiers held, bool awaitingKey) {
    if (held.hasPrimaryModifier())
        return {true, false};
    if (held.isEmpty() && awaitingKey)
        return {false, true};
    return {awaitingKey, false};
}

QString title(bool recording, const QString& waitingTitle, const std::optional<QString>& emptyTitle,
              const GlobalShortcut& shortcut) {
    if (recording)
        return waitingTitle;
    return emptyTitle ? *emptyTitle : shortcut.displayString();
}

} // namespace ShortcutRecorderSupport
