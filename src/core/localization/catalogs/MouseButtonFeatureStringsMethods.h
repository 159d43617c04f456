// Declarations inside MouseButtonFeatureStrings (the generated record includes this file in its body).
// The name of a mouse input: the back (3) and forward (4) buttons and the side wheel's left (-2)
// and right (-1) by name, any other button by its number counted from 1.
QString buttonName(int inputNumber) const;
