#pragma once

#include "platform/permissions/PermissionProbes.h"

// The island calendar's rules.
namespace NotchCalendarSupport {

// Whether a calendar request ended without a clear answer: it reported an error, or left a status
// other than restricted, denied or full access (not determined, write-only or anything newer).
bool requestFailed(platform::CalendarAuthorization status, bool hasError);

} // namespace NotchCalendarSupport
