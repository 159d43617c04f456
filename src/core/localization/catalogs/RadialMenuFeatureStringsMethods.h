// Declarations inside RadialMenuFeatureStrings (the generated record includes this file in its body).
// Names by case position; null for any other position. Colour: accent, blue, purple, pink, red,
// orange, yellow, green, mint, cyan, indigo, graphite. Preset: general, media, tools, windowLayout,
// quickToggles, blank. Activation mode: pressOrHold, press, hold.
QString colorTitle(int colorPosition) const;
QString presetTitle(int presetPosition) const;
QString activationModeTitle(int modePosition) const;
// A profile's name as shown: its stored name, or the general preset's name while that is empty.
QString profileDisplayName(const QString& storedName) const;
