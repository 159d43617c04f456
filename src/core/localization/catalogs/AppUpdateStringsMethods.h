// Declarations inside AppUpdateStrings (the generated record includes this file in its body).
// The schedule choice by its case position (off, daily, weekly); null for any other position.
QString frequencyTitle(int frequencyPosition) const;
// A found update's badge, button label and button help by the position of its source
// (packageManager, appStore, onlineCatalog); null for any other position.
QString sourceBadge(int sourcePosition) const;
QString sourceButton(int sourcePosition) const;
QString sourceButtonHelp(int sourcePosition) const;
// The body of the notification after a check that found `updateCount` updates: its own sentence for
// one, else the format filled with the count in decimal digits.
QString notificationBody(qint64 updateCount) const;
