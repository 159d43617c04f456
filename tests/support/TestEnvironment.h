#pragma once

#include <QtCore/QString>

namespace testing {
class TestEventListener;
}

namespace testsupport {

// Gives every test its own temporary HOME and XDG folders, so that no test touches the user's
// files; removes them after the test.
testing::TestEventListener* makeTemporaryHomeListener();

// The temporary HOME of the running test.
QString temporaryHome();

// Runs everything posted to the main queue, including work posted by that work, until the queue
// is empty.
void drainMainQueue();

} // namespace testsupport
