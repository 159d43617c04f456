#include "app/StatusItemController.h"

#include "app/AppInfo.h"
#include "app/BlackHoleGlyph.h"

StatusItemController::StatusItemController(std::unique_ptr<platform::StatusItem> mainItem, QObject* parent)
    : QObject(parent), m_main(std::move(mainItem)) {
    m_main->setToolTip(AppInfo::name());
    attach(m_main.get());
    refreshIcon();
    m_main->setVisible(true);
}

StatusItemController::~StatusItemController() = default;

void StatusItemController::attach(platform::StatusItem* item) {
    connect(item, &platform::StatusItem::clicked, this,
            [this, item](platform::StatusItem::MouseButton button, platform::Point) {
                using B = platform::StatusItem::MouseButton;
                if (button == B::Right) {
                    if (onRightClick)
                        onRightClick(item);
                } else if (button == B::Left) {
                    if (onLeftClick)
                        onLeftClick(item);
                }
            });
}

platform::StatusItem* StatusItemController::menuHost(platform::StatusItem* clicked) const {
    if (clicked && clicked != m_main.get() && !m_main->isVisible())
        return clicked;
    return m_main.get();
}

void StatusItemController::refreshIcon() {
    const platform::Image image = BlackHoleGlyph::idleImage();
    const platform::Image current = m_main->image();
    if (!current.isNull() && current.representations() == image.representations() &&
        current.isTemplate() == image.isTemplate())
        return;
    m_main->setImage(image);
}
