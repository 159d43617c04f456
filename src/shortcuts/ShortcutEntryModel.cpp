#include "shortcuts/ShortcutEntryModel.h"

ShortcutEntryModel::ShortcutEntryModel(QString key, std::function<void(bool)> expand,
                                       std::function<void(bool)> toggleSwitch, QObject* parent)
    : QObject(parent), m_key(std::move(key)), m_expand(std::move(expand)), m_toggleSwitch(std::move(toggleSwitch)) {}

void ShortcutEntryModel::setContent(Content content) {
    if (content == m_content)
        return;
    m_content = std::move(content);
    Q_EMIT changed();
}

void ShortcutEntryModel::setExpandedState(bool expanded) {
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    Q_EMIT expandedChanged();
}

QString ShortcutEntryModel::countText() const { return QString::asprintf("%lld", static_cast<long long>(m_content.count)); }

void ShortcutEntryModel::setExpanded(bool expanded) {
    if (m_expand)
        m_expand(expanded);
}

void ShortcutEntryModel::toggleSwitch(bool on) {
    if (m_toggleSwitch)
        m_toggleSwitch(on);
}

void ShortcutEntryModel::detach() {
    m_expand = nullptr;
    m_toggleSwitch = nullptr;
}
