// Declarations inside MediaImageConverterStrings (the generated record includes this file in its body).
// Choice names by case position; null for any other position. Resize kinds: none, maxDimension,
// width, height, exact. Exact modes: stretch, fit, fill. Backgrounds: transparent, white, black.
// Watermark kinds: off, text, logo, textAndLogo. Watermark positions: topLeft, topRight, center,
// bottomLeft, bottomRight.
QString resizeKindTitle(int kindPosition) const;
QString exactModeTitle(int modePosition) const;
QString backgroundTitle(int backgroundPosition) const;
QString watermarkKindTitle(int kindPosition) const;
QString watermarkPositionTitle(int position) const;
// The result card's size line: nothing for equal sizes, else the saved or grown text filled with
// the already formatted difference.
QString sizeChange(qint64 originalBytes, qint64 outputBytes, const QString& formattedDifference) const;
// The result card's title of a batch: all saved, or saved and failed.
QString batchTitle(qint64 processedCount, qint64 failedCount) const;
