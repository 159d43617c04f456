// Declarations inside KeepAwakeAutomationStrings (the generated record includes this file in its body).
// The caption of the automation block for the match mode.
QString caption(bool requireAll) const;
// The status of a session started by automation, for the set of conditions met now (by raw value:
// "externalDisplay", "power", "runningApps"). A set of one condition has its own text; every
// other set, empty or of two or three, the general one.
QString activeStatus(const QStringList& metConditions) const;
