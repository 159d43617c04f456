// Declarations inside WhatsAppOrganizerStrings (the generated record includes this file in its body).
// Choices by case position; null for any other position. Layout: flat, category, month.
// Duplicate action: trashNew, keepBoth, replaceExisting.
QString layoutTitle(int layoutPosition) const;
QString duplicateActionTitle(int actionPosition) const;
