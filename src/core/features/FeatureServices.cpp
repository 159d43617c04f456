#include "core/features/FeatureServices.h"

FeatureServices& FeatureServices::shared() {
    static FeatureServices services;
    return services;
}

void FeatureServices::bind(AppFeature feature, Operation operation) { m_bindings[feature] = std::move(operation); }

bool FeatureServices::run(AppFeature feature) const {
    const auto found = m_bindings.find(feature);
    if (found == m_bindings.end() || !found->second)
        return false;
    found->second();
    return true;
}

void FeatureServices::noteHubChange() const {
    if (m_hubChangeObserver)
        m_hubChangeObserver();
}
