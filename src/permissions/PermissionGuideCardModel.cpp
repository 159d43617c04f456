#include "permissions/PermissionGuideCardModel.h"

#include "permissions/PermissionGuideModel.h"

PermissionGuideCardModel::PermissionGuideCardModel(PermissionGuidePresenter::Card card, QObject* parent)
    : QObject(parent), m_card(std::move(card)) {
    if (PermissionGuideModel* model = m_card.model) {
        connect(model, &PermissionGuideModel::grantedChanged, this, &PermissionGuideCardModel::stateChanged);
        connect(model, &PermissionGuideModel::staleChanged, this, &PermissionGuideCardModel::stateChanged);
    }
}

QStringList PermissionGuideCardModel::steps() const {
    return {m_card.guide.stepOpen, m_card.guide.stepToggle, m_card.guide.stepReturn};
}

bool PermissionGuideCardModel::granted() const { return m_card.model && m_card.model->granted(); }

bool PermissionGuideCardModel::showsStaleSection() const {
    return m_card.model && m_card.model->stale() && !m_card.model->granted();
}

bool PermissionGuideCardModel::showsRelaunch() const {
    return granted() && m_card.kind == PermissionKind::screenRecording;
}

void PermissionGuideCardModel::startOver() {
    if (m_card.onStartOver)
        m_card.onStartOver();
}

void PermissionGuideCardModel::relaunch() {
    if (m_card.onRelaunch)
        m_card.onRelaunch();
}

void PermissionGuideCardModel::close() {
    if (m_card.onClose)
        m_card.onClose();
}
