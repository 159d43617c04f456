// Declarations inside QuitProtectionStrings (the generated record includes this file in its body).
// The HUD format of a confirmation mode for the protected shortcut by its raw value: the quit
// text for "quit", the close text otherwise. Unfilled.
QString holdHUDFormat(QStringView shortcut) const;
QString doubleHUDFormat(QStringView shortcut) const;
QString extraHUDFormat(QStringView shortcut) const;
