// Declarations inside MouseExceptionStrings (the generated record includes this file in its body).
// The caption of the exception list of a scope, by its raw value ("smoothScroll",
// "scrollDirection", "focusFollowsMouse", "navigation", "buttonShortcuts", "middleClick",
// "superKey"); null for any other name.
QString caption(QStringView scopeName) const;
