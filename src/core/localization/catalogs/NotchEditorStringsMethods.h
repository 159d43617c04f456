// Declarations inside NotchEditorStrings (the generated record includes this file in its body).
// The reasons shown under an unavailable control: each puts `name` verbatim between the
// language's quotation marks.
QString enableFeature(const QString& name) const;
QString enableSetting(const QString& name) const;
QString showPage(const QString& name) const;
// The one-line summary of an island page by the position of its case (controls, mixer, music,
// clipboard, captures, files, system, tools, calendar, notifications, timer, camera, downloads,
// scratchpad, agents); null for any other position.
QString summary(int modulePosition) const;
