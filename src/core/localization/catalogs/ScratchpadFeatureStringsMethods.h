// Declarations inside ScratchpadFeatureStrings (the generated record includes this file in its body).
// The retention option by case position (never, day, week, month); null for any other position.
QString retentionOption(int retentionPosition) const;
