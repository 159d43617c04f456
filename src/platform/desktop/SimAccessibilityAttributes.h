#pragma once

#include "platform/desktop/AccessibilityAttributes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>

namespace platform {

// Applications and their windows in memory, each application with its attribute values. A test
// can make reads fail, make an application keep a value it is asked to change, and see every
// write and time-out.
class SimAccessibilityAttributes final : public AccessibilityAttributes {
public:
    struct Write {
        pid_t pid = 0;
        QString attribute;
        QVariant value;
    };

    std::optional<pid_t> processIdentifier(Element element) const override;
    Element applicationElement(pid_t pid) override;
    void setMessagingTimeout(Element element, float seconds) override;
    std::optional<QVariant> attributeValue(Element element, const QString& attribute) const override;
    bool setAttributeValue(Element element, const QString& attribute, const QVariant& value) override;

    // A window of the application with process `pid` (0 gives an element whose process reads as 0).
    Element addWindow(pid_t pid);
    // An element whose process cannot be read.
    Element addOrphanElement();
    // The application's value of `attribute`; an invalid QVariant: present without a value.
    void setAttribute(pid_t pid, const QString& attribute, const QVariant& value);
    // Every read of the application's attributes fails.
    void setReadsFail(pid_t pid, bool fail);
    // Writes of `attribute` succeed but the application keeps its value.
    void setKeepsAttribute(pid_t pid, const QString& attribute, bool keeps);

    QList<Write> writes() const { return m_writes; }
    std::optional<float> messagingTimeout(pid_t pid) const;

private:
    struct Application {
        QMap<QString, QVariant> values;
        QSet<QString> kept;
        bool readsFail = false;
        std::optional<float> timeout;
    };
    Element make(std::optional<pid_t> pid);

    QMap<quint64, std::optional<pid_t>> m_elements;
    QMap<pid_t, Application> m_applications;
    QList<Write> m_writes;
    quint64 m_nextHandle = 1;
};

} // namespace platform
