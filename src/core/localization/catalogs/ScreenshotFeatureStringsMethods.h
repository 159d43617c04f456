// Declarations inside ScreenshotFeatureStrings (the generated record includes this file in its body).
// Names by case position: a watermark colour (red, orange, yellow, green, blue, purple, black,
// white), a watermark position (topLeading, top, topTrailing, leading, center, trailing,
// bottomLeading, bottom, bottomTrailing) and an arrow style (filled, outline, open, doubleEnded,
// scribbly). Null for any other position.
QString watermarkColorName(int colorPosition) const;
QString watermarkPositionName(int anchorPosition) const;
QString arrowStyleTitle(int stylePosition) const;
