#pragma once

#include "FakeLogind.h"
#include "PrivateBus.h"
#include "TestEnvironment.h"
#include "core/admin/AdminShell.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "keepawake/KeepAwakeManager.h"
#include "keepawake/Sudoers.h"
#include "platform/core/SimClock.h"
#include "platform/hw/SimBacklight.h"
#include "platform/hw/SimDisplays.h"
#include "platform/hw/SimPowerSourceEvents.h"
#include "platform/input/SimPointerMotion.h"
#include "platform/privileged/SimAdminAuthorization.h"
#include "platform/session/LinuxPowerInhibit.h"
#include "platform/session/SimPowerInhibit.h"
#include "platform/session/SimPowerManagement.h"
#include "platform/session/SimSessionActivity.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/windows/WindowSystem.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>
#include <memory>

namespace keepawaketest {

// Says when a test "starts" or "quits" an application.
class TestAppWatch final : public platform::WindowWatch {
    Q_OBJECT
public:
    bool isWatching() const override { return true; }
    void announce() { Q_EMIT clientListChanged(); }
};

using Reason = KeepAwakeManager::EndReason;
using Kind = platform::PowerInhibit::Kind;

struct Options {
    // Run the launch recovery when the manager is made.
    bool recover = true;
    // The lid lock through logind on a private bus (our fake) instead of in memory.
    bool logind = false;
};

// A manager over simulated services, with the keep-awake feature installed and the launch
// recovery done unless a test says otherwise.
struct Fixture {
    explicit Fixture(Options options = {}) {
        defaults.registerDefaults(Defaults::registeredDefaults());
        defaults.setValue(availabilityKey(AppFeature::keepAwake), true);
        std::unique_ptr<platform::PowerInhibit> lidLock;
        if (options.logind)
            bus = std::make_unique<testsupport::PrivateBus>();
        if (bus && bus->isRunning()) {
            logind = std::make_unique<testsupport::FakeLogind>(bus->address());
            lidLock = std::make_unique<platform::LinuxPowerInhibit>(
                QDBusConnection::connectToBus(bus->address(), QStringLiteral("keep-awake-lid")),
                QDBusConnection(QStringLiteral("no-session-bus")));
        } else {
            lidLock = std::make_unique<platform::SimPowerInhibit>();
        }
        sudoers = std::make_unique<Sudoers>(std::move(lidLock), adminShell, root.path());
        makeManager(options.recover);
    }

    ~Fixture() {
        manager.reset();
        // Background checks hold the lid lock's queue; they finish before it goes.
        QThreadPool::globalInstance()->waitForDone();
        testsupport::drainMainQueue();
    }

    void makeManager(bool recover) {
        KeepAwakeManager::Services services{
            defaults,       clock,        power,         session,        powerManagement,
            backlight,      displays,     powerSources,  *sudoers,
            [this]() -> platform::PointerMotion& { return pointer; },
            [this]() -> std::unique_ptr<platform::WindowWatch> {
                auto watch = std::make_unique<TestAppWatch>();
                appWatch = watch.get();
                return watch;
            },
            [this] { return runningApps; },
            [this] { return battery; },
        };
        manager = std::make_unique<KeepAwakeManager>(std::move(services));
        manager->onSessionEnded = [this](Reason reason) { reports << reason; };
        settle();
        if (recover)
            manager->recoverIfNeeded({});
        settle();
    }

    // Lets posted work, background checks and the lid queue's answers arrive.
    void settle() {
        for (int round = 0; round < 2; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            sudoers->waitUntilIdle();
            testsupport::drainMainQueue();
        }
    }
    // Moves the clock and lets everything that fired settle.
    void advance(double seconds) {
        clock.advance(seconds);
        settle();
    }
    void set(const QString& key, const QVariant& value) {
        defaults.setValue(key, value);
        settle();
    }
    // Lid locks held at logind (with the logind option).
    int lidLocks() const { return logind ? logind->heldInhibitors(QStringLiteral("handle-lid-switch")) : -1; }

    std::unique_ptr<testsupport::PrivateBus> bus;
    std::unique_ptr<testsupport::FakeLogind> logind;
    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    platform::SimPowerInhibit power;
    platform::SimSessionActivity session;
    platform::SimPowerManagement powerManagement;
    platform::SimBacklight backlight;
    platform::SimDisplays displays;
    platform::SimPowerSourceEvents powerSources;
    platform::SimPointerMotion pointer;
    platform::SimAdminAuthorization authorization;
    AdminShell adminShell{authorization};
    QTemporaryDir root;
    std::unique_ptr<Sudoers> sudoers;
    QPointer<TestAppWatch> appWatch;
    QStringList runningApps;
    std::optional<BatteryInfo> battery;
    QList<Reason> reports;
    std::unique_ptr<KeepAwakeManager> manager;
};

} // namespace keepawaketest
