// Declarations inside SuperKeyStrings (the generated record includes this file in its body).
// The name of the physical key from its symbol: the Caps Lock name without one, else "Right"
// and the symbol in the language's order.
QString sourceLabel(const std::optional<QString>& keySymbol) const;
// The message for a mapping failure by case position (foreignMapping, systemRefused,
// keyboardTapRefused); null for any other position.
QString mappingFailure(int failurePosition) const;
