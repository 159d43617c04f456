#include "panel/MenuPanelContent.h"

MenuPanelContent& MenuPanelContent::shared() {
    static MenuPanelContent content;
    return content;
}

void MenuPanelContent::provideSection(PanelSectionID section, const QUrl& view, std::function<bool()> hasContent) {
    m_sections.insert(section, view);
    if (hasContent)
        m_hasContent.insert(section, std::move(hasContent));
    else
        m_hasContent.remove(section);
}

bool MenuPanelContent::isBuilt(PanelSectionID section) const {
    if (m_sections.value(section).isEmpty())
        return false;
    const auto test = m_hasContent.constFind(section);
    return test == m_hasContent.constEnd() || (*test)();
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
