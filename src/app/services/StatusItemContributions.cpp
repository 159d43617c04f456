#include "app/services/StatusItemContributions.h"

StatusItemContributions& StatusItemContributions::shared() {
    static StatusItemContributions contributions;
    return contributions;
}

void StatusItemContributions::publish(const QString& id, StatusItemContribution contribution) {
    m_contributions[id] = std::move(contribution);
    Q_EMIT changed();
}

void StatusItemContributions::withdraw(const QString& id) {
    if (m_contributions.erase(id))
        Q_EMIT changed();
}
