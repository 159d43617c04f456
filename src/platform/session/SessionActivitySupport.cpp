#include "platform/session/SessionActivitySupport.h"

namespace SessionActivitySupport {

namespace {
bool readFlag(const std::optional<QVariantMap>& session, const QString& key, bool doubt) {
    if (!session || !session->contains(key))
        return doubt;
    const QVariant value = session->value(key);
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort: return value.toDouble() != 0;
    default: return doubt;
    }
}
} // namespace

bool isOnConsole(const std::optional<QVariantMap>& session) { return readFlag(session, QStringLiteral("Active"), true); }

bool isScreenLocked(const std::optional<QVariantMap>& session) {
    return readFlag(session, QStringLiteral("LockedHint"), false);
}

} // namespace SessionActivitySupport
