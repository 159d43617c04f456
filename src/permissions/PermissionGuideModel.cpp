#include "permissions/PermissionGuideModel.h"

void PermissionGuideModel::setGranted(bool granted) {
    if (std::exchange(m_granted, granted) != granted)
        Q_EMIT grantedChanged();
}

void PermissionGuideModel::setStale(bool stale) {
    if (std::exchange(m_stale, stale) != stale)
        Q_EMIT staleChanged();
}
