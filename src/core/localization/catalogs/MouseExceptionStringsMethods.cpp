#include "core/localization/MouseExceptionStrings.h"

QString MouseExceptionStrings::caption(QStringView scopeName) const {
    if (scopeName == QLatin1String("smoothScroll"))
        return captionSmoothScroll;
    if (scopeName == QLatin1String("scrollDirection"))
        return captionScrollDirection;
    if (scopeName == QLatin1String("focusFollowsMouse"))
        return captionFocusFollowsMouse;
    if (scopeName == QLatin1String("navigation"))
        return captionNavigation;
    if (scopeName == QLatin1String("buttonShortcuts"))
        return captionButtonShortcuts;
    if (scopeName == QLatin1String("middleClick"))
        return captionMiddleClick;
    if (scopeName == QLatin1String("superKey"))
        return captionSuperKey;
    return {};
}
