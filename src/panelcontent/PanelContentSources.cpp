#include "panelcontent/PanelContentSources.h"

PanelContentSources& PanelContentSources::shared() {
    static PanelContentSources* sources = new PanelContentSources;
    return *sources;
}

void PanelContentSources::provideToolStart(const QString& tile, std::function<void()> start) {
    m_starts.insert(tile, std::move(start));
    notifyChanged();
}

void PanelContentSources::provideToolPage(const QString& page, const QUrl& view) {
    m_pages.insert(page, view);
    notifyChanged();
}

void PanelContentSources::provideToggle(const QString& toggle, Toggle source) {
    m_toggles.insert(toggle, std::move(source));
    notifyChanged();
}

const PanelContentSources::Toggle* PanelContentSources::toggle(const QString& toggle) const {
    const auto found = m_toggles.constFind(toggle);
    return found == m_toggles.constEnd() ? nullptr : &found.value();
}
