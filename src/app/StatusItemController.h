#pragma once

#include "platform/ui/StatusItem.h"

#include <QtCore/QObject>
#include <functional>
#include <memory>

// Owns the application's status items and their images, and hands their clicks back to the
// application delegate.
class StatusItemController : public QObject {
    Q_OBJECT
public:
    explicit StatusItemController(std::unique_ptr<platform::StatusItem> mainItem, QObject* parent = nullptr);
    ~StatusItemController() override;

    // Called with the clicked item.
    std::function<void(platform::StatusItem*)> onLeftClick;
    std::function<void(platform::StatusItem*)> onRightClick;

    platform::StatusItem* mainItem() const { return m_main.get(); }
    // The item a context menu attaches to: the clicked item when the main item is hidden and the
    // click came from another item, else the main item.
    platform::StatusItem* menuHost(platform::StatusItem* clicked) const;

    // The main item is hidden by the user's menu-bar settings.
    bool mainItemHiddenByChoice() const { return m_mainItemHiddenByChoice; }

    // Redraws the main icon when its image changed.
    void refreshIcon();

private:
    void attach(platform::StatusItem* item);

    std::unique_ptr<platform::StatusItem> m_main;
    bool m_mainItemHiddenByChoice = false;
};
