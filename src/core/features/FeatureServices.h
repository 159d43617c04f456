#pragma once

#include "core/features/AppFeature.h"

#include <QtCore/QStringList>
#include <functional>
#include <map>

// The one place the feature runtime reaches the features' services through. Each feature area
// binds the operation that starts, re-syncs or stops its feature's services (its module does, when
// it attaches); a feature whose area is not built yet has no binding. Tests make their own
// instance with recording operations.
class FeatureServices {
public:
    using Operation = std::function<void()>;

    static FeatureServices& shared();

    // A second binding of a feature replaces the first.
    void bind(AppFeature feature, Operation operation);
    bool hasBinding(AppFeature feature) const { return m_bindings.count(feature) > 0; }
    // Runs the feature's operation; false when it has none.
    bool run(AppFeature feature) const;

    // Told after every change of what is installed (the command bar rebuilds its rows).
    void setHubChangeObserver(Operation observer) { m_hubChangeObserver = std::move(observer); }
    void noteHubChange() const;

private:
    std::map<AppFeature, Operation> m_bindings;
    Operation m_hubChangeObserver;
};
