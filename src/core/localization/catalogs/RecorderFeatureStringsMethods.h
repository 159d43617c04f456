// Declarations inside RecorderFeatureStrings (the generated record includes this file in its body).
// Names by case position; null for any other position. Quality: small, balanced, high. GIF size:
// small, medium, large. Look: raw, clean, studio. Pointer smoothing: off, light, smooth, cinematic.
// Shape: original, wide, square, vertical. Inspector tab: look, pointer, zoom. Audio source:
// system, microphone. Lane: zoom, text, image, blur.
QString qualityTitle(int qualityPosition) const;
QString gifSizeTitle(int sizePosition) const;
QString lookTitle(int lookPosition) const;
QString smoothingTitle(int smoothingPosition) const;
QString aspectTitle(int aspectPosition) const;
QString inspectorTabTitle(int tabPosition) const;
QString audioSourceTitle(int sourcePosition) const;
QString laneTitle(int lanePosition) const;
