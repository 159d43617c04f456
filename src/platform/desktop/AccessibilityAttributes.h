#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>
#include <sys/types.h>

namespace platform {

// Accessibility attributes of other applications' elements (an application, one of its
// windows): reading and writing them by name, and how long a call may wait for the application.
//
// Linux has no counterpart of the per-application attributes this is used for: AT-SPI has no
// switch an application turns on for assistive tools. the Platform therefore always holds the
// simulation, holding no application.
class AccessibilityAttributes {
public:
    // An element, known by an opaque handle the service hands out.
    struct Element {
        quint64 handle = 0;
        friend bool operator==(const Element&, const Element&) = default;
    };

    virtual ~AccessibilityAttributes() = default;

    // The process that owns the element; none when that cannot be read.
    virtual std::optional<pid_t> processIdentifier(Element element) const = 0;
    // The element of the application with process `pid`.
    virtual Element applicationElement(pid_t pid) = 0;
    // How long calls on the element wait for its application before they fail.
    virtual void setMessagingTimeout(Element element, float seconds) = 0;
    // The attribute's value: none when reading fails, an invalid QVariant when it has no value.
    virtual std::optional<QVariant> attributeValue(Element element, const QString& attribute) const = 0;
    // False when the write failed.
    virtual bool setAttributeValue(Element element, const QString& attribute, const QVariant& value) = 0;
};

} // namespace platform
