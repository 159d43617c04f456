// Declarations inside WhatsAppDownloadStrings (the generated record includes this file in its body).
// The name of a download category by case position (image, video, audio, document, archive,
// other); null for any other position.
QString categoryName(int categoryPosition) const;
