#pragma once

#include "panel/UpdateBannerSource.h"

#include <QtQuick/QQuickItem>

namespace paneltest {

// A self-update service whose state the test sets, counting the previews it is asked for.
class RecordingUpdates final : public UpdateBannerSource {
public:
    State current;
    int previews = 0;

    State state() const override { return current; }
    void showUpdatePreview() override { ++previews; }
    void set(State state) {
        current = std::move(state);
        Q_EMIT stateChanged();
    }
};

// The item of that name among `root` and its visual descendants.
inline QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace paneltest
