#pragma once

#include <QtCore/QString>
#include <gtest/gtest.h>

namespace testsupport {

// Gives every test its own temporary HOME and XDG folders, so that no test touches the user's
// files; removes them after the test.
testing::TestEventListener* makeTemporaryHomeListener();

// The temporary HOME of the running test.
QString temporaryHome();

// Runs everything posted to the main queue, including work posted by that work, until the queue
// is empty.
void drainMainQueue();

// Whether the test runs inside the private test desktop (scripts/with-desktop, which scripts/test
// uses): it always has an X display, a session bus and the tools the tests drive.
bool inTestDesktop();

} // namespace testsupport

// What a test needs of its surroundings (a display, a bus, a program). Inside the test desktop its
// absence is a failure; elsewhere (a developer's bare run) the test is skipped.
#define QUORVELLE_REQUIRE(available, what)                                                                         \
    do {                                                                                                           \
        if (!(available)) {                                                                                        \
            if (::testsupport::inTestDesktop())                                                                    \
                FAIL() << (what) << " is missing inside the test desktop";                                        \
            else                                                                                                   \
                GTEST_SKIP() << (what) << " is missing";                                                           \
        }                                                                                                          \
    } while (false)
