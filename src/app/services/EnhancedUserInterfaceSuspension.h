#pragma once

#include "platform/desktop/AccessibilityAttributes.h"

#include <optional>

// Another application's "AXEnhancedUserInterface" attribute switched off while a window service
// moves or resizes one of its windows. A token exists only when the attribute really was on and
// really went off; whoever holds it must give the attribute back with resume().
class EnhancedUserInterfaceSuspension {
public:
    // Switches the attribute off for the application that owns `element`; none when nothing was
    // switched off (no such attribute, not on, or the application kept it on).
    static std::optional<EnhancedUserInterfaceSuspension> suspend(platform::AccessibilityAttributes::Element element);

    // Switches the attribute on again, whatever the application did in between.
    void resume() const;

    platform::AccessibilityAttributes::Element application() const { return m_application; }

private:
    explicit EnhancedUserInterfaceSuspension(platform::AccessibilityAttributes::Element application)
        : m_application(application) {}

    platform::AccessibilityAttributes::Element m_application;
};
