#pragma once

#include "settings/feedback/FeedbackKind.h"

#include <functional>

// What the application's own settings pages ask of the shell: its windows and its status item.
// The shell fills these in; a page whose action is missing does nothing when it is used.
struct SettingsPagesActions {
    // The feedback window with `kind` chosen.
    std::function<void(FeedbackKind kind)> openFeedback;
    // Brings the status item's icon back.
    std::function<void()> reshowStatusItem;
    // The first-run introduction, as a review.
    std::function<void()> reviewIntroduction;
    // The highlights of this release, as a review.
    std::function<void()> reviewHighlights;

    static SettingsPagesActions& shared();
};
