// Declarations inside QuickToggleFeatureStrings (the generated record includes this file in its body).
// Titles that name what a click will do, by the state now.
QString darkModeTitle(bool appearanceIsDark) const;
QString hiddenFilesTitle(bool hiddenFilesShown) const;
QString desktopIconsTitle(bool desktopIconsShown) const;
