#include "app/services/EnhancedUserInterfaceSuspension.h"

#include "platform/Platform.h"

namespace {
using platform::AccessibilityAttributes;

const QString& attributeName() {
    static const QString name = QStringLiteral("AXEnhancedUserInterface");
    return name;
}

// An unresponsive application must not hold up the caller for long.
constexpr float messagingTimeout = 0.35f;

bool isOn(const AccessibilityAttributes& service, AccessibilityAttributes::Element application) {
    const std::optional<QVariant> value = service.attributeValue(application, attributeName());
    return value && value->typeId() == QMetaType::Bool && value->toBool();
}
} // namespace

std::optional<EnhancedUserInterfaceSuspension>
EnhancedUserInterfaceSuspension::suspend(AccessibilityAttributes::Element element) {
    AccessibilityAttributes& service = platform::Platform::shared().accessibilityAttributes();
    const std::optional<pid_t> pid = service.processIdentifier(element);
    if (!pid || *pid == 0)
        return std::nullopt;
    const AccessibilityAttributes::Element application = service.applicationElement(*pid);
    service.setMessagingTimeout(application, messagingTimeout);
    if (!isOn(service, application))
        return std::nullopt;
    service.setAttributeValue(application, attributeName(), false);
    if (isOn(service, application))
        return std::nullopt; // the application refused
    return EnhancedUserInterfaceSuspension(application);
}

void EnhancedUserInterfaceSuspension::resume() const {
    platform::Platform::shared().accessibilityAttributes().setAttributeValue(m_application, attributeName(), true);
}
