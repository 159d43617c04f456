#include "core/localization/QuickToggleFeatureStrings.h"

QString QuickToggleFeatureStrings::darkModeTitle(bool appearanceIsDark) const {
    return appearanceIsDark ? darkModeToLight : darkModeToDark;
}
QString QuickToggleFeatureStrings::hiddenFilesTitle(bool hiddenFilesShown) const {
    return hiddenFilesShown ? hiddenFilesHide : hiddenFilesShow;
}
QString QuickToggleFeatureStrings::desktopIconsTitle(bool desktopIconsShown) const {
    return desktopIconsShown ? desktopIconsHide : desktopIconsShow;
}
