// Declarations inside WallpaperFeatureStrings (the generated record includes this file in its body).
// By the position of the gallery's filter (all, own, apple): its segment and its empty text.
// Null for any other position.
QString filterTitle(int filterPosition) const;
QString emptyText(int filterPosition) const;
