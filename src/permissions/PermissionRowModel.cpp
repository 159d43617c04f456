#include "permissions/PermissionRowModel.h"

#include "core/localization/L10n.h"
#include "permissions/PermissionTexts.h"
#include "permissions/Permissions.h"

namespace {
PermissionRowModel::Kind rowKind(PermissionKind kind) {
    switch (kind) {
    case PermissionKind::accessibility:
        return PermissionRowModel::Kind::Accessibility;
    case PermissionKind::screenRecording:
        return PermissionRowModel::Kind::ScreenRecording;
    case PermissionKind::microphone:
        break;
    }
    return PermissionRowModel::Kind::Microphone;
}
} // namespace

PermissionRowModel::PermissionRowModel(QObject* parent) : QObject(parent), m_permissions(&Permissions::shared()) {
    follow();
}

PermissionRowModel::PermissionRowModel(Permissions& permissions, PermissionKind kind, QObject* parent)
    : QObject(parent), m_permissions(&permissions), m_kind(rowKind(kind)) {
    follow();
}

PermissionRowModel::~PermissionRowModel() {
    if (m_registered && m_permissions)
        m_permissions->setActivePermissionSurface(m_pollingDemandID, false);
}

void PermissionRowModel::follow() {
    connect(m_permissions, &Permissions::accessibilityChanged, this, &PermissionRowModel::changed);
    connect(m_permissions, &Permissions::screenRecordingChanged, this, &PermissionRowModel::changed);
    connect(m_permissions, &Permissions::microphoneChanged, this, &PermissionRowModel::changed);
    connect(&L10n::shared(), &L10n::languageChanged, this, &PermissionRowModel::changed);
}

PermissionKind PermissionRowModel::permissionKind() const {
    switch (m_kind) {
    case Kind::Accessibility:
        return PermissionKind::accessibility;
    case Kind::ScreenRecording:
        return PermissionKind::screenRecording;
    case Kind::Microphone:
        break;
    }
    return PermissionKind::microphone;
}

void PermissionRowModel::setKind(Kind kind) {
    if (kind == m_kind)
        return;
    m_kind = kind;
    updateRegistration();
    Q_EMIT kindChanged();
    Q_EMIT changed();
}

void PermissionRowModel::setOnScreen(bool onScreen) {
    if (onScreen == m_onScreen)
        return;
    m_onScreen = onScreen;
    updateRegistration();
    Q_EMIT onScreenChanged();
}

void PermissionRowModel::updateRegistration() {
    if (!m_permissions)
        return;
    // The microphone is not polled: its row alone starts no polling.
    const bool wanted = m_onScreen && m_kind != Kind::Microphone;
    if (wanted == m_registered)
        return;
    m_registered = wanted;
    m_permissions->setActivePermissionSurface(m_pollingDemandID, wanted);
}

bool PermissionRowModel::granted() const {
    if (!m_permissions)
        return false;
    switch (m_kind) {
    case Kind::Accessibility:
        return m_permissions->accessibility();
    case Kind::ScreenRecording:
        return m_permissions->screenRecording();
    case Kind::Microphone:
        break;
    }
    return m_permissions->microphone() == Permissions::MicrophonePermissionState::granted;
}

QString PermissionRowModel::name() const {
    const PermissionTexts texts = PermissionTexts::current();
    switch (m_kind) {
    case Kind::Accessibility:
        return texts.central.permissionAccessibility;
    case Kind::ScreenRecording:
        return texts.central.permissionScreenRecording;
    case Kind::Microphone:
        break;
    }
    return texts.recorder.microphonePermissionName;
}

QString PermissionRowModel::stateText() const {
    const PermissionTexts texts = PermissionTexts::current();
    return granted() ? texts.central.permissionGranted : texts.central.permissionMissing;
}

QString PermissionRowModel::requestTitle() const { return PermissionTexts::current().central.permissionRequest; }

QString PermissionRowModel::openSettingsTitle() const {
    return PermissionTexts::current().central.permissionOpenSettings;
}

void PermissionRowModel::request() {
    if (!m_permissions)
        return;
    switch (m_kind) {
    case Kind::Accessibility:
        m_permissions->requestAccessibility();
        return;
    case Kind::ScreenRecording:
        m_permissions->requestScreenRecording();
        return;
    case Kind::Microphone:
        m_permissions->requestMicrophone();
        return;
    }
}

namespace {
platform::SettingsPane settingsPane(PermissionRowModel::Kind kind) {
    switch (kind) {
    case PermissionRowModel::Kind::Accessibility: return platform::SettingsPane::accessibility;
    case PermissionRowModel::Kind::ScreenRecording: return platform::SettingsPane::screenCapture;
    case PermissionRowModel::Kind::Microphone: break;
    }
    return platform::SettingsPane::microphone;
}
} // namespace

bool PermissionRowModel::canOpenSettings() const { return m_permissions && m_permissions->canOpenSettings(settingsPane(m_kind)); }

void PermissionRowModel::openSettings() {
    if (m_permissions)
        m_permissions->openSettings(settingsPane(m_kind));
}
