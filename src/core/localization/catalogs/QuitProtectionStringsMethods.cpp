#include "core/localization/QuitProtectionStrings.h"

namespace {
bool isQuit(QStringView shortcut) { return shortcut == QLatin1String("quit"); }
} // namespace

QString QuitProtectionStrings::holdHUDFormat(QStringView shortcut) const {
    return isQuit(shortcut) ? holdQuitHUDFormat : holdCloseHUDFormat;
}
QString QuitProtectionStrings::doubleHUDFormat(QStringView shortcut) const {
    return isQuit(shortcut) ? doubleQuitHUDFormat : doubleCloseHUDFormat;
}
QString QuitProtectionStrings::extraHUDFormat(QStringView shortcut) const {
    return isQuit(shortcut) ? extraQuitHUDFormat : extraCloseHUDFormat;
}
