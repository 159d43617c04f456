#include "core/features/FeatureAreaRules.h"

FeatureAreaRules& FeatureAreaRules::shared() {
    static FeatureAreaRules rules;
    return rules;
}

const FeatureRules* FeatureAreaRules::find(AppFeature feature) const {
    const auto found = m_rules.find(feature);
    return found == m_rules.end() ? nullptr : &found->second;
}

QString FeatureAreaRules::symbol(AppFeature feature, const std::optional<QString>& stored,
                                 const QString& fallback) const {
    const FeatureRules* rules = find(feature);
    return rules && rules->symbol ? rules->symbol(stored) : fallback;
}

bool FeatureAreaRules::partEnabled(AppFeature feature, const std::optional<QString>& stored, bool fallback) const {
    const FeatureRules* rules = find(feature);
    return rules && rules->partEnabled ? rules->partEnabled(stored) : fallback;
}

bool FeatureAreaRules::needsAccessibility(AppFeature feature, const FeatureSettingsReaders& readers,
                                          bool fallback) const {
    const FeatureRules* rules = find(feature);
    return rules && rules->needsAccessibility ? rules->needsAccessibility(readers) : fallback;
}

bool FeatureAreaRules::listensToPointer(AppFeature feature, const FeatureSettingsReaders& readers,
                                        bool fallback) const {
    const FeatureRules* rules = find(feature);
    return rules && rules->listensToPointer ? rules->listensToPointer(readers) : fallback;
}

bool FeatureAreaRules::isHardwareSupported(AppFeature feature, bool fallback) const {
    const FeatureRules* rules = find(feature);
    return rules && rules->isHardwareSupported ? rules->isHardwareSupported() : fallback;
}
