#pragma once

#include "panel/MenuPanelContent.h"
#include "panel/UpdateBannerSource.h"

#include <QtCore/QUrl>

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

// Every section with a view of its own ("qrc:/<raw value>.qml"), as when every feature is built.
inline void buildEverySection(MenuPanelContent& content) {
    for (PanelSectionID section : allPanelSections)
        content.provideSection(section, QUrl(QStringLiteral("qrc:/") + rawValue(section) + QStringLiteral(".qml")));
}

} // namespace paneltest
