#include "apps/AppUpdatesSupport.h"

namespace AppUpdatesSupport {

QString rawValue(CheckFrequency frequency) {
    switch (frequency) {
    case CheckFrequency::off:
        return QStringLiteral("off");
    case CheckFrequency::daily:
        return QStringLiteral("daily");
    case CheckFrequency::weekly:
        return QStringLiteral("weekly");
    }
    return {};
}

CheckFrequency sanitized(const std::optional<QString>& stored) {
    if (stored == rawValue(CheckFrequency::daily))
        return CheckFrequency::daily;
    if (stored == rawValue(CheckFrequency::weekly))
        return CheckFrequency::weekly;
    return CheckFrequency::off;
}

} // namespace AppUpdatesSupport
