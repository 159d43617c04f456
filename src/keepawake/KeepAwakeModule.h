#pragma once

#include "core/features/AppModule.h"
#include "keepawake/KeepAwakeActiveIcon.h"
#include "keepawake/KeepAwakeIconTint.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <functional>
#include <optional>

// Keep awake in the application: end notices, the hot key, the repair at launch before the
// launch session, the end at quit, the feature's runtime binding, the status menu's items, the
// right-click toggle, and its views in the menu panel and on the Energy settings page. The
// status item follows the session through the sink the shell hands in.
class KeepAwakeModule final : public AppModule {
public:
    // What the status item shows of keep awake.
    struct Status {
        bool active = false;
        std::optional<QDateTime> endDate;
        // Why an automatic session runs; none for sessions started by hand.
        std::optional<QString> automationStatus;
        friend bool operator==(const Status&, const Status&) = default;
    };
    using StatusSink = std::function<void(const Status&)>;
    // Draws the menu-bar icon of a style in a tint, for the icon picker's previews.
    using IconRenderer = std::function<QImage(KeepAwakeActiveIcon, KeepAwakeIconTint)>;

    explicit KeepAwakeModule(StatusSink statusSink = {}, IconRenderer iconRenderer = {});

    void attach(AppLifecycle& lifecycle) override;

private:
    StatusSink m_statusSink;
    IconRenderer m_iconRenderer;
};
