#include "platform/session/SimSessionActivity.h"

namespace platform {

SimSessionActivity::SimSessionActivity(QObject* parent) : SessionActivity(parent) { update(State{}); }

} // namespace platform
