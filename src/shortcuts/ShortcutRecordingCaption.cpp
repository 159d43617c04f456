#include "shortcuts/ShortcutRecordingCaption.h"

#include "core/localization/Strings.h"

#include <QtCore/QStringList>

namespace ShortcutRecordingCaption {

QString text(const Strings& strings, bool canClear) {
    QStringList parts{strings.shortcutRecording, strings.shortcutEscapeHint};
    if (canClear)
        parts << strings.shortcutDeleteHint;
    return parts.join(QLatin1Char(' '));
}

} // namespace ShortcutRecordingCaption
