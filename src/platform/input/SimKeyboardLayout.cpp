#include "platform/input/SimKeyboardLayout.h"

namespace platform {

SimKeyboardLayout::SimKeyboardLayout(const QStringList& layouts, QObject* parent) : KeyboardLayout(parent) {
    m_layouts = layouts;
    rebuild(0);
}

std::optional<int> SimKeyboardLayout::currentGroup() const {
    if (!m_current)
        return std::nullopt;
    return static_cast<int>(m_current->group());
}

bool SimKeyboardLayout::selectGroup(int index) {
    if (m_refuses || !m_keymap || index < 0 || index >= m_groups.size())
        return false;
    if (currentGroup() != index) {
        const Group& g = m_groups.at(index);
        m_current = m_keymap->withGroup(static_cast<quint32>(index), g.id, g.name);
        Q_EMIT layoutChanged();
    }
    return true;
}

void SimKeyboardLayout::setLayouts(const QStringList& layouts) {
    m_layouts = layouts;
    rebuild(0);
    Q_EMIT layoutChanged();
}

void SimKeyboardLayout::rebuild(int group) {
    QStringList names;
    QStringList variants;
    for (const QString& layout : m_layouts) {
        const qsizetype open = layout.indexOf(u'(');
        names << (open < 0 ? layout : layout.left(open));
        variants << (open < 0 ? QString() : layout.mid(open + 1).chopped(1));
    }
    m_groups.clear();
    m_keymap = XkbLayout::fromNames(names.join(u','), variants.join(u','));
    m_current.reset();
    if (!m_keymap)
        return;
    for (quint32 i = 0; i < m_keymap->groupCount(); ++i) {
        auto layout = m_keymap->withGroup(i, m_layouts.value(i), m_keymap->groupName(i));
        m_groups.append(Group{layout->id(), layout->name(), layout->isAsciiCapable()});
        if (static_cast<int>(i) == group)
            m_current = layout;
    }
}

} // namespace platform
