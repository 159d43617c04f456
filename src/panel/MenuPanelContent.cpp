#include "panel/MenuPanelContent.h"

MenuPanelContent& MenuPanelContent::shared() {
    static MenuPanelContent content;
    return content;
}

void MenuPanelContent::notifyPageShown(const std::optional<MenuPanelPage>& page) const {
    for (const MenuPanelObserver& observer : m_observers)
        if (observer.pageShown)
            observer.pageShown(page);
}

void MenuPanelContent::notifyWillShow() const {
    for (const MenuPanelObserver& observer : m_observers)
        if (observer.willShow)
            observer.willShow();
}
