#pragma once

#include "panel/UpdateBannerSource.h"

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


} // namespace paneltest
