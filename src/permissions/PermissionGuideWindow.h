#pragma once

#include "permissions/PermissionGuideCardModel.h"
#include "permissions/PermissionGuidePresenter.h"
#include "platform/core/Geometry.h"

#include <QtCore/QPointer>
#include <memory>
#include <optional>

class OverlayPanel;
class QQmlEngine;

namespace platform {
class Screens;
}

// The permission guide's card on screen: a floating panel that takes no focus, 20 points from the
// right edge and below the top of the main screen's visible area, above other windows on every
// desktop, out of window cycling, moved by dragging its background. It is made on first use and
// kept; its size is the card's fitting size, its top edge stays where it appeared.
class PermissionGuideWindow final : public PermissionGuidePresenter {
public:
    static constexpr double margin = 20;

    // Without `engine`, the card uses the application's engine, made when it first shows.
    PermissionGuideWindow(QQmlEngine* engine, platform::Screens& screens);
    ~PermissionGuideWindow() override;

    void present(const Card& card) override;
    void takeDown() override;

    // Where a card of `size` goes on a screen with `visibleFrame` (global coordinates, y up).
    static platform::Rect cardFrame(const platform::Rect& visibleFrame, platform::Size size);

    // What is on screen, for tests.
    OverlayPanel* panel() const { return m_panel.get(); }
    PermissionGuideCardModel* model() const { return m_model; }

private:
    QQmlEngine* m_engine;
    platform::Screens& m_screens;
    std::unique_ptr<OverlayPanel> m_panel;
    QPointer<PermissionGuideCardModel> m_model;
};
