// Declarations inside ConnectedDevicesFeatureStrings (the generated record includes this file in its body).
// The phrase for a number of connected devices: its own text for exactly one, else the format
// filled with the count in plain digits (0 and negative counts included).
QString formattedCount(qint64 count) const;
