#include "shortcuts/ShortcutRecorderSupport.h"

#include <gtest/gtest.h>

namespace {
using M = GlobalShortcutModifiers;
using O = ShortcutRecorderSupport::KeyOutcome;
namespace S = ShortcutRecorderSupport;

constexpr quint64 fn = GlobalShortcut::functionKeyFlag;
const M controlOptionCommand = M::control | M::option | M::command;

struct KeyCase {
    const char* what;
    qint64 keyCode;
    M modifiers;
    quint64 flags;
    bool requiresModifier;
    bool canClear;
    O outcome;
};
} // namespace

TEST(ShortcutRecorderRules, EachKeyPressDuringARecording) {
    const KeyCase cases[] = {
        {"Escape cancels", 53, {}, 0, true, true, O::cancel},
        {"Shift-Escape cancels", 53, M::shift, 0, true, true, O::cancel},
        {"Command-Escape is a shortcut", 53, M::command, 0, true, true, O::accept},
        {"Delete clears where the owner clears", 51, {}, 0, true, true, O::clear},
        {"Shift-Forward Delete clears too", 117, M::shift, 0, true, true, O::clear},
        {"Delete is ignored where the owner cannot clear", 51, {}, 0, true, false, O::ignore},
        {"Option-Delete is a shortcut", 51, M::option, 0, true, true, O::accept},
        {"a plain letter needs a modifier", 40, {}, 0, true, false, O::refuse},
        {"shift is no primary modifier", 40, M::shift, 0, true, false, O::refuse},
        {"control-option-command-K", 40, controlOptionCommand, 0, true, false, O::accept},
        {"F5 may stand alone", 96, {}, fn, true, false, O::accept},
        {"a key without a label", 200, M::command, 0, true, false, O::refuse},
        {"a plain letter where no modifier is needed", 40, {}, 0, false, false, O::accept},
        {"fn with a letter is refused silently", 40, {}, fn, false, false, O::refuseSilently},
        {"fn is part of an arrow", 123, {}, fn, false, false, O::accept},
        {"the fn rule only where no modifier is needed", 40, M::command, fn, true, false, O::accept},
        {"without a modifier only a labelled key", 200, {}, 0, false, false, O::refuse},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const S::KeyDecision decision = S::decide(c.keyCode, c.modifiers, c.flags, c.requiresModifier, c.canClear);
        EXPECT_EQ(decision.outcome, c.outcome);
        if (c.outcome == O::accept) {
            EXPECT_EQ(decision.shortcut, GlobalShortcut(c.keyCode, c.modifiers));
        } else {
            EXPECT_EQ(decision.shortcut, std::nullopt);
        }
    }
}

TEST(ShortcutRecorderRules, ModifiersLetGoWithoutAKeyAreReportedOnce) {
    // Command and option held, then shift alone, then nothing: one report, at the end.
    S::HeldModifiers state = S::modifiersChanged(M::command | M::option, false);
    EXPECT_EQ(state, (S::HeldModifiers{true, false}));
    state = S::modifiersChanged(M::shift, state.awaitingKey);
    EXPECT_EQ(state, (S::HeldModifiers{true, false}));
    state = S::modifiersChanged({}, state.awaitingKey);
    EXPECT_EQ(state, (S::HeldModifiers{false, true}));
    state = S::modifiersChanged({}, state.awaitingKey);
    EXPECT_EQ(state, (S::HeldModifiers{false, false}));
    // Shift alone is no attempt at a shortcut.
    EXPECT_EQ(S::modifiersChanged(M::shift, false), (S::HeldModifiers{false, false}));
    EXPECT_EQ(S::modifiersChanged({}, false), (S::HeldModifiers{false, false}));
}

TEST(ShortcutRecorderRules, Title) {
    const GlobalShortcut shortcut(40, controlOptionCommand);
    EXPECT_EQ(S::title(true, "Press keys", "None", shortcut), "Press keys");
    EXPECT_EQ(S::title(false, "Press keys", "None", shortcut), "None");
    EXPECT_EQ(S::title(false, "Press keys", std::nullopt, shortcut), shortcut.displayString());
}
