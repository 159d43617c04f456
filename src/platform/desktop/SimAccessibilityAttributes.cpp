#include "platform/desktop/SimAccessibilityAttributes.h"

namespace platform {

AccessibilityAttributes::Element SimAccessibilityAttributes::make(std::optional<pid_t> pid) {
    const Element element{m_nextHandle++};
    m_elements.insert(element.handle, pid);
    return element;
}

std::optional<pid_t> SimAccessibilityAttributes::processIdentifier(Element element) const {
    return m_elements.value(element.handle, std::nullopt);
}

AccessibilityAttributes::Element SimAccessibilityAttributes::applicationElement(pid_t pid) { return make(pid); }

void SimAccessibilityAttributes::setMessagingTimeout(Element element, float seconds) {
    if (const auto pid = processIdentifier(element))
        m_applications[*pid].timeout = seconds;
}

std::optional<QVariant> SimAccessibilityAttributes::attributeValue(Element element, const QString& attribute) const {
    const auto pid = processIdentifier(element);
    if (!pid || !m_applications.contains(*pid))
        return std::nullopt;
    const Application& app = m_applications[*pid];
    if (app.readsFail || !app.values.contains(attribute))
        return std::nullopt;
    return app.values.value(attribute);
}

bool SimAccessibilityAttributes::setAttributeValue(Element element, const QString& attribute, const QVariant& value) {
    const auto pid = processIdentifier(element);
    if (!pid || !m_applications.contains(*pid))
        return false;
    m_writes.append(Write{*pid, attribute, value});
    Application& app = m_applications[*pid];
    if (!app.kept.contains(attribute))
        app.values.insert(attribute, value);
    return true;
}

AccessibilityAttributes::Element SimAccessibilityAttributes::addWindow(pid_t pid) { return make(pid); }

AccessibilityAttributes::Element SimAccessibilityAttributes::addOrphanElement() { return make(std::nullopt); }

void SimAccessibilityAttributes::setAttribute(pid_t pid, const QString& attribute, const QVariant& value) {
    m_applications[pid].values.insert(attribute, value);
}

void SimAccessibilityAttributes::setReadsFail(pid_t pid, bool fail) { m_applications[pid].readsFail = fail; }

void SimAccessibilityAttributes::setKeepsAttribute(pid_t pid, const QString& attribute, bool keeps) {
    if (keeps)
        m_applications[pid].kept.insert(attribute);
    else
        m_applications[pid].kept.remove(attribute);
}

std::optional<float> SimAccessibilityAttributes::messagingTimeout(pid_t pid) const {
    return m_applications.contains(pid) ? m_applications[pid].timeout : std::nullopt;
}

} // namespace platform
