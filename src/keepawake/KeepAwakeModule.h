#pragma once

#include "core/features/AppModule.h"
#include "keepawake/KeepAwakeActiveIcon.h"
#include "keepawake/KeepAwakeIconTint.h"
#include "keepawake/KeepAwakeStatusItem.h"

#include <QtGui/QImage>
#include <functional>

// Keep awake in the application: end notices, the hot key, the repair at launch before the
// launch session, the end at quit, the feature's runtime binding, the status menu's items, the
// right-click toggle, its contribution to the status item, and its views in the menu panel and on
// the Energy settings page.
class KeepAwakeModule final : public AppModule {
public:
    using Status = KeepAwakeStatus;
    // Where the session's state goes; by default into the status item.
    using StatusSink = std::function<void(const Status&)>;
    // Draws the menu-bar icon of a style in a tint, for the icon picker's previews.
    using IconRenderer = std::function<QImage(KeepAwakeActiveIcon, KeepAwakeIconTint)>;

    explicit KeepAwakeModule(StatusSink statusSink = publishToStatusItem, IconRenderer iconRenderer = renderIcon);

    static void publishToStatusItem(const Status& status);
    static QImage renderIcon(KeepAwakeActiveIcon style, KeepAwakeIconTint tint);

    void attach(AppLifecycle& lifecycle) override;

private:
    StatusSink m_statusSink;
    IconRenderer m_iconRenderer;
};
