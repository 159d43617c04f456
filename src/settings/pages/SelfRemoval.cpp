#include "settings/pages/SelfRemoval.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

SelfRemoval& SelfRemoval::shared() {
    static SelfRemoval* removal = [] {
        auto* made = new SelfRemoval;
        if (auto* app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *removal;
}

void SelfRemoval::provide(ClearPermissions clearPermissions, UninstallCompletely uninstallCompletely) {
    m_clear = std::move(clearPermissions);
    m_uninstall = std::move(uninstallCompletely);
    Q_EMIT providedChanged();
}

void SelfRemoval::setRunning(bool running) {
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

bool SelfRemoval::clearPermissions(std::function<void(bool cleared)> completion) {
    if (!isProvided() || m_running)
        return false;
    setRunning(true);
    QPointer<SelfRemoval> self(this);
    m_clear([self, completion = std::move(completion)](bool cleared) {
        if (self)
            self->setRunning(false);
        if (completion)
            completion(cleared);
    });
    return true;
}

bool SelfRemoval::uninstallCompletely(std::function<void(const QString& message)> onFailure) {
    if (!isProvided() || m_running)
        return false;
    setRunning(true);
    QPointer<SelfRemoval> self(this);
    m_uninstall([self, onFailure = std::move(onFailure)](const QString& message) {
        if (self)
            self->setRunning(false);
        if (onFailure)
            onFailure(message);
    });
    return true;
}
