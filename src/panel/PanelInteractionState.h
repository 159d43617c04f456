#pragma once

#include "platform/ui/Screens.h"
#include "settings/SettingsPage.h"

#include <QtCore/QSet>
#include <functional>
#include <optional>

// What the panel's views tell the shell about the popover: whether something inside must keep it
// open against clicks elsewhere, which settings page belongs to the tool open in the panel, and
// the screen the popover hangs on. Touched on the main thread only.
//
// Keeping the popover open is a hold that each holder takes and gives back with its own token,
// so one holder giving back its hold never ends another's.
class PanelInteractionState {
public:
    enum class Hold {
        // A view inside the panel is in use (a tool page opened from the utilities list).
        view,
        // A window opened from the popover is on screen (an open panel, a confirmation).
        modal,
    };
    using Token = quint64;

    static PanelInteractionState& shared();

    Token hold(Hold kind);
    // Gives back that hold; a token already given back, or one from before the popover last
    // closed, changes nothing.
    void release(Token token);
    bool viewKeepsPopoverOpen() const;
    bool isPresentingPopoverModal() const;
    // The popover closed: every hold is over.
    void endInteraction();

    // A busy tool keeps the popover open too (a Homebrew operation, a cleaner or uninstaller at
    // work); the tools add their tests here.
    void addBusyCheck(std::function<bool()> isBusy) { m_busyChecks.push_back(std::move(isBusy)); }

    // Whether a click elsewhere may not close the popover.
    bool preventsPopoverDismissal() const;

    std::optional<SettingsPage> hostedSettingsPage;
    std::optional<platform::Screen> anchorScreen;

private:
    Token m_nextToken = 1;
    QSet<Token> m_viewHolds;
    QSet<Token> m_modalHolds;
    std::vector<std::function<bool()>> m_busyChecks;
};
