#pragma once

#include <functional>

namespace platform {

// The main thread's queue. Work posted here runs on a later turn of the main event loop, in the
// order it was posted, whichever thread posted it.
namespace MainQueue {

void post(std::function<void()> fn);
bool isMainThread();
// Runs `fn` now when called on the main thread, otherwise posts it.
void runOrPost(std::function<void()> fn);

} // namespace MainQueue
} // namespace platform
