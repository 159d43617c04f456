// Declarations inside CommandBarFeatureStrings (the generated record includes this file in its body).
// The label of a link placeholder chip by case position (query, clipboard, selection, date); null
// for any other position.
QString placeholderLabel(int placeholderPosition) const;
