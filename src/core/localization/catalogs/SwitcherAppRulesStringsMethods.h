// Declarations inside SwitcherAppRulesStrings (the generated record includes this file in its body).
// The choice for a rule by case position (showWithoutWindows, windowsOnly, hidden); null for any
// other position.
QString ruleTitle(int rulePosition) const;
