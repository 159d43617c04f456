#include "platform/Platform.h"

#include "platform/core/LinuxClock.h"
#include "platform/core/Log.h"
#include "platform/desktop/LinuxRunningApps.h"
#include "platform/desktop/SimAppleScriptRunner.h"
#include "platform/desktop/SimRunningApps.h"
#include "platform/desktop/SimSystemKeybindings.h"
#include "platform/privileged/LinuxAdminAuthorization.h"
#include "platform/privileged/SimAdminAuthorization.h"
#include "platform/session/LinuxPowerInhibit.h"
#include "platform/session/LinuxSessionActivity.h"
#include "platform/session/SimPowerInhibit.h"
#include "platform/session/SimSessionActivity.h"
#include "platform/session/SystemBus.h"
#include "platform/ui/LinuxAppearance.h"
#include "platform/ui/LinuxDialogService.h"
#include "platform/ui/LinuxPopoverWindow.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/ui/LinuxStatusItem.h"
#include "platform/ui/SimAppearance.h"
#include "platform/ui/SimDialogService.h"
#include "platform/ui/SimPopoverWindow.h"
#include "platform/ui/SimScreens.h"
#include "platform/ui/SimStatusItem.h"

#include <QtGui/QGuiApplication>

namespace platform {

namespace {
Platform* g_shared = nullptr;

bool haveWindowSystem() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
} // namespace

Platform::Mode Platform::modeFromEnvironment() {
    return qEnvironmentVariable("QUORVELLE_PLATFORM").compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0
               ? Mode::Simulated
               : Mode::Native;
}

Platform::Platform(Mode mode) : m_mode(mode) {
    // The clock has no machine state to simulate; tests that need control make a SimClock.
    m_clock = std::make_unique<LinuxClock>();

    const bool sim = mode == Mode::Simulated;
    if (sim || !haveWindowSystem()) {
        m_screens = std::make_unique<SimScreens>();
        m_simulated << QStringLiteral("screens");
    } else {
        m_screens = std::make_unique<LinuxScreens>();
    }
    if (sim || !haveWindowSystem())
        m_simulated << QStringLiteral("status item");
    if (sim || !haveWindowSystem()) {
        m_dialogs = std::make_unique<SimDialogService>();
        m_appearance = std::make_unique<SimAppearance>();
        m_simulated << QStringLiteral("dialogs") << QStringLiteral("appearance");
    } else {
        m_dialogs = std::make_unique<LinuxDialogService>();
        m_appearance = std::make_unique<LinuxAppearance>();
    }
    if (sim) {
        m_sessionActivity = std::make_unique<SimSessionActivity>();
        m_simulated << QStringLiteral("session");
    } else {
        // Without logind it reports an unknown session by itself.
        m_sessionActivity = std::make_unique<LinuxSessionActivity>(systemBus());
    }
    if (sim) {
        m_adminAuthorization = std::make_unique<SimAdminAuthorization>();
        m_simulated << QStringLiteral("administrator authorization");
    } else {
        // Without pkexec every request fails as unavailable.
        m_adminAuthorization = std::make_unique<LinuxAdminAuthorization>();
    }
    if (sim || qEnvironmentVariableIsEmpty("DISPLAY")) {
        m_runningApps = std::make_unique<SimRunningApps>();
        m_simulated << QStringLiteral("running applications");
    } else {
        m_runningApps = std::make_unique<LinuxRunningApps>();
    }
    m_appleScriptRunner = std::make_unique<SimAppleScriptRunner>();
    m_simulated << QStringLiteral("scripting of other applications");
    // The desktop's shortcut table has no Linux reader yet.
    m_systemKeybindings = std::make_unique<SimSystemKeybindings>();
    m_simulated << QStringLiteral("system shortcuts");

    if (!m_simulated.isEmpty())
        qCInfo(lcPlatform).noquote() << "simulated services:" << m_simulated.join(QStringLiteral(", "));
    if (!g_shared)
        g_shared = this;
}

Platform::~Platform() {
    if (g_shared == this)
        g_shared = nullptr;
}

Platform& Platform::shared() {
    Q_ASSERT(g_shared);
    return *g_shared;
}

bool Platform::hasShared() { return g_shared != nullptr; }

Clock& Platform::clock() { return *m_clock; }

Screens& Platform::screens() { return *m_screens; }

SystemKeybindings& Platform::systemKeybindings() { return *m_systemKeybindings; }

DialogService& Platform::dialogs() { return *m_dialogs; }

Appearance& Platform::appearance() { return *m_appearance; }

SessionActivity& Platform::sessionActivity() { return *m_sessionActivity; }

std::unique_ptr<PowerInhibit> Platform::makePowerInhibit() {
    if (m_simulated.contains(QStringLiteral("session")))
        return std::make_unique<SimPowerInhibit>();
    // Without logind every assertion fails with its "no service" code.
    return std::make_unique<LinuxPowerInhibit>(systemBus());
}

AdminAuthorization& Platform::adminAuthorization() { return *m_adminAuthorization; }

RunningApps& Platform::runningApps() { return *m_runningApps; }

AppleScriptRunner& Platform::appleScriptRunner() { return *m_appleScriptRunner; }

std::unique_ptr<StatusItem> Platform::makeStatusItem(QObject* parent) {
    if (m_simulated.contains(QStringLiteral("status item"))) {
        auto item = std::make_unique<SimStatusItem>(parent);
        // In a demo there is no test to click it: show it as a small window instead.
        if (haveWindowSystem() && QGuiApplication::platformName() != QLatin1String("offscreen"))
            item->showStandIn();
        return item;
    }
    return std::make_unique<LinuxStatusItem>(parent);
}

std::unique_ptr<PopoverWindow> Platform::makePopoverWindow() {
    if (m_simulated.contains(QStringLiteral("screens")))
        return std::make_unique<SimPopoverWindow>(*m_clock, *m_screens);
    return std::make_unique<LinuxPopoverWindow>(*m_clock, *m_screens);
}

} // namespace platform
