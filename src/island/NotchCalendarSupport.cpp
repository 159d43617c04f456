#include "island/NotchCalendarSupport.h"

namespace NotchCalendarSupport {

bool requestFailed(platform::CalendarAuthorization status, bool hasError) {
    if (hasError)
        return true;
    switch (status) {
    case platform::CalendarAuthorization::restricted:
    case platform::CalendarAuthorization::denied:
    case platform::CalendarAuthorization::fullAccess:
        return false;
    default:
        return true;
    }
}

} // namespace NotchCalendarSupport
