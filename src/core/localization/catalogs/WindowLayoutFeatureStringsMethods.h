// Declarations inside WindowLayoutFeatureStrings (the generated record includes this file in its body).
// The title of a window placement by the raw value of its case ("leftHalf", "marginMaximize"
// ...): the field of the same name. Null for any other name.
QString placementTitle(QStringView placementName) const;
