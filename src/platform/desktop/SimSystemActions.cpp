#include "platform/desktop/SimSystemActions.h"

#include "platform/core/MainQueue.h"

#include <QtCore/QPointer>

namespace platform {

std::optional<SystemActions::Error> SimSystemActions::failure(Action action) const {
    const auto found = m_failures.constFind(action);
    return found == m_failures.constEnd() ? std::nullopt : std::optional<Error>(*found);
}

void SimSystemActions::setFailure(Action action, std::optional<Error> error) {
    if (error)
        m_failures.insert(action, *error);
    else
        m_failures.remove(action);
}

void SimSystemActions::lockScreen(Completion done) {
    m_calls << QStringLiteral("lockScreen");
    const auto error = failure(Action::lockScreen);
    if (!error)
        m_locked = true;
    answer(std::move(done), error ? Status<Error>(*error) : Status<Error>());
}

void SimSystemActions::startScreenSaver(Completion done) {
    m_calls << QStringLiteral("startScreenSaver");
    const auto error = failure(Action::startScreenSaver);
    if (!error)
        m_screenSaver = true;
    answer(std::move(done), error ? Status<Error>(*error) : Status<Error>());
}

void SimSystemActions::turnDisplaysOff(Completion done) {
    m_calls << QStringLiteral("turnDisplaysOff");
    std::optional<Error> error = m_canTurnDisplaysOff ? failure(Action::turnDisplaysOff) : Error::unavailable;
    if (!error)
        m_displaysOff = true;
    answer(std::move(done), error ? Status<Error>(*error) : Status<Error>());
}

void SimSystemActions::emptyTrash(Completion done) {
    m_calls << QStringLiteral("emptyTrash");
    const auto error = failure(Action::emptyTrash);
    if (!error)
        m_trashItems = 0;
    answer(std::move(done), error ? Status<Error>(*error) : Status<Error>());
}

std::optional<bool> SimSystemActions::fileManagerSetting(FileManagerSetting setting) const {
    const auto found = m_settings.constFind(setting);
    return found == m_settings.constEnd() ? std::nullopt : std::optional<bool>(*found);
}

void SimSystemActions::setFileManagerSettingMissing(FileManagerSetting setting, bool missing) {
    if (missing)
        m_settings.remove(setting);
    else if (!m_settings.contains(setting))
        m_settings.insert(setting, setting == FileManagerSetting::showDesktopIcons);
}

Status<SystemActions::Error> SimSystemActions::setFileManagerSetting(FileManagerSetting setting, bool on) {
    m_calls << QStringLiteral("setFileManagerSetting");
    if (!m_settings.contains(setting))
        return Error::unavailable;
    if (const auto error = failure(Action::setFileManagerSetting))
        return *error;
    if (std::exchange(m_settings[setting], on) != on)
        Q_EMIT fileManagerSettingsChanged();
    return {};
}

void SimSystemActions::setVolumes(const QList<MountedVolume>& volumes) {
    if (volumes == m_volumes)
        return;
    m_volumes = volumes;
    Q_EMIT volumesChanged();
}

void SimSystemActions::eject(const MountedVolume& volume, Completion done) {
    m_calls << QStringLiteral("eject ") + volume.id;
    const auto error = failure(Action::eject);
    if (!error) {
        QList<MountedVolume> left = m_volumes;
        left.removeIf([&](const MountedVolume& v) { return v.id == volume.id; });
        setVolumes(left);
    }
    answer(std::move(done), error ? Status<Error>(*error) : Status<Error>());
}

} // namespace platform
