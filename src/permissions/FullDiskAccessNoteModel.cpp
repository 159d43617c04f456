#include "permissions/FullDiskAccessNoteModel.h"

#include "core/localization/L10n.h"
#include "permissions/PermissionTexts.h"
#include "permissions/Permissions.h"
#include "permissions/PermissionsModule.h"

FullDiskAccessNoteModel::FullDiskAccessNoteModel(QObject* parent)
    : FullDiskAccessNoteModel(Permissions::shared(), &PermissionsModule::relaunchApp, parent) {}

FullDiskAccessNoteModel::FullDiskAccessNoteModel(Permissions& permissions, std::function<void()> relaunch,
                                                 QObject* parent)
    : QObject(parent), m_permissions(&permissions), m_relaunch(std::move(relaunch)) {
    connect(&L10n::shared(), &L10n::languageChanged, this, &FullDiskAccessNoteModel::changed);
}

void FullDiskAccessNoteModel::setCompact(bool compact) {
    if (std::exchange(m_compact, compact) != compact)
        Q_EMIT changed();
}

void FullDiskAccessNoteModel::setReason(const QString& reason) {
    if (std::exchange(m_reason, reason) != reason)
        Q_EMIT changed();
}

QString FullDiskAccessNoteModel::firstLine() const {
    return m_reason.isEmpty() ? PermissionTexts::current().central.uninstallerFDANote : m_reason;
}

QString FullDiskAccessNoteModel::hint() const { return PermissionTexts::current().central.uninstallerFDAHint; }

QString FullDiskAccessNoteModel::grantTitle() const { return PermissionTexts::current().central.uninstallerFDAGrant; }

QString FullDiskAccessNoteModel::relaunchTitle() const {
    return PermissionTexts::current().central.uninstallerFDARelaunch;
}

void FullDiskAccessNoteModel::grantAccess() {
    if (m_permissions)
        m_permissions->requestFullDiskAccess();
}

void FullDiskAccessNoteModel::relaunch() {
    if (m_relaunch)
        m_relaunch();
}
