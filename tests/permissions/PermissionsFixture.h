#pragma once

#include "TestEnvironment.h"
#include "island/NotchCalendarSupport.h"
#include "island/NotchSupport.h"
#include "permissions/Permissions.h"
#include "platform/core/SimClock.h"
#include "platform/desktop/SimNotifications.h"
#include "platform/permissions/SimPermissionProbes.h"
#include "platform/settings/SimUserDefaults.h"

#include <gtest/gtest.h>
#include <memory>

// A permission service on simulated permissions and a clock that moves only when told. The guide
// it would show is recorded unless a test hands the requests to a guide of its own.
struct PermissionsHarness {
    void make(const QString& bundleIdentifier = QStringLiteral("com.quorvelle.utils")) {
        service = std::make_unique<Permissions>(
            Permissions::Services{probes, notifications, clock, userDefaults, bundleIdentifier});
        service->setNeedsProvider([this] { return needs; });
        service->setGuide([this](PermissionKind kind) { guides.append(kind); });
        service->setCalendarRules({NotchSupport::keepsPermissionSurface, NotchCalendarSupport::requestFailed});
        settle();
    }

    // Runs what the service posted to the main queue.
    static void settle() { testsupport::drainMainQueue(); }

    void advance(double seconds) {
        clock.advance(seconds);
        settle();
    }

    platform::SimPermissionProbes probes;
    platform::SimNotifications notifications;
    platform::SimClock clock;
    platform::SimUserDefaults userDefaults;
    Permissions::Needs needs;
    QList<PermissionKind> guides;
    std::unique_ptr<Permissions> service;
};

class PermissionsFixture : public ::testing::Test, public PermissionsHarness {};
