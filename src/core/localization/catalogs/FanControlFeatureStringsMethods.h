// Declarations inside FanControlFeatureStrings (the generated record includes this file in its body).
// The name of a temperature source by its case position (averageSoC, hottestSoC, averageCPU,
// hottestCPU, hottestGPU); null for any other position.
QString temperatureSourceName(int sourcePosition) const;
