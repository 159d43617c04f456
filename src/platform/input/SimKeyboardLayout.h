#pragma once

#include "platform/input/KeyboardLayout.h"

#include <QtCore/QStringList>

namespace platform {

// Layouts a test or demo sets, compiled from the system's keyboard data as a real keyboard would
// be ("us" until told otherwise). Switching fails for a group that does not exist, or when told
// to refuse.
class SimKeyboardLayout final : public KeyboardLayout {
    Q_OBJECT
public:
    explicit SimKeyboardLayout(const QStringList& layouts = {QStringLiteral("us")}, QObject* parent = nullptr);

    std::shared_ptr<const XkbLayout> currentLayout() const override { return m_current; }
    QList<Group> groups() const override { return m_groups; }
    std::optional<int> currentGroup() const override;
    bool selectGroup(int index) override;

    // Layout names, each "name" or "name(variant)"; an unknown name leaves no readable keyboard.
    void setLayouts(const QStringList& layouts);
    void setRefusesSelection(bool refuses) { m_refuses = refuses; }

private:
    void rebuild(int group);

    QStringList m_layouts;
    QList<Group> m_groups;
    std::shared_ptr<const XkbLayout> m_keymap; // group 0 of the whole keymap
    std::shared_ptr<const XkbLayout> m_current;
    bool m_refuses = false;
};

} // namespace platform
