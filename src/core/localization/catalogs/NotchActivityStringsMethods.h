// Declarations inside NotchActivityStrings (the generated record includes this file in its body).
// The name of a timer phase by its raw value ("timer", "focus", "shortBreak", "longBreak",
// "stopwatch"): the field of the same name. Null for any other name.
QString phase(QStringView phaseName) const;
