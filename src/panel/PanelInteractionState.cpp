#include "panel/PanelInteractionState.h"

#include <algorithm>

PanelInteractionState& PanelInteractionState::shared() {
    static PanelInteractionState state;
    return state;
}

PanelInteractionState::Token PanelInteractionState::hold(Hold kind) {
    const Token token = m_nextToken++;
    (kind == Hold::view ? m_viewHolds : m_modalHolds).insert(token);
    return token;
}

void PanelInteractionState::release(Token token) {
    m_viewHolds.remove(token);
    m_modalHolds.remove(token);
}

bool PanelInteractionState::viewKeepsPopoverOpen() const { return !m_viewHolds.isEmpty(); }

bool PanelInteractionState::isPresentingPopoverModal() const { return !m_modalHolds.isEmpty(); }

void PanelInteractionState::endInteraction() {
    m_viewHolds.clear();
    m_modalHolds.clear();
}

bool PanelInteractionState::preventsPopoverDismissal() const {
    if (viewKeepsPopoverOpen() || isPresentingPopoverModal())
        return true;
    return std::any_of(m_busyChecks.begin(), m_busyChecks.end(), [](const auto& isBusy) { return isBusy && isBusy(); });
}
