// Declarations inside MonitorAlertFeatureStrings (the generated record includes this file in its body).
// The repeat option for a wait of 2, 5, 15, 30 or 60 minutes; null for any other wait.
QString cooldownTitle(int minutes) const;
