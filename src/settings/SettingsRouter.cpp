#include "settings/SettingsRouter.h"

SettingsRouter& SettingsRouter::shared() {
    static SettingsRouter* router = new SettingsRouter();
    return *router;
}

SettingsRouter::SettingsRouter(QObject* parent) : QObject(parent) {}

void SettingsRouter::setPage(SettingsPage page) {
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
    pageDidChange();
}

void SettingsRouter::pageDidChange() {
    setDestination({m_page, std::nullopt});
    setSidebarFeature(std::nullopt);
    setPendingDestination(std::nullopt);
    setPendingFeatureTarget(std::nullopt);
    if (m_isTraversingHistory)
        return;
    recordNewVisit({{m_page, std::nullopt}, std::nullopt});
}

void SettingsRouter::setDestination(const FeatureSettingsDestination& destination) {
    if (destination == m_destination)
        return;
    m_destination = destination;
    Q_EMIT destinationChanged();
}

void SettingsRouter::setSidebarFeature(std::optional<AppFeature> feature) {
    if (feature == m_sidebarFeature)
        return;
    m_sidebarFeature = feature;
    Q_EMIT sidebarFeatureChanged();
}

void SettingsRouter::setPendingDestination(std::optional<SettingsDestinationRequest> request) {
    if (request == m_pendingDestination)
        return;
    m_pendingDestination = request;
    Q_EMIT pendingDestinationRequestChanged();
}

void SettingsRouter::setPendingFeatureTarget(std::optional<SettingsFeatureTargetRequest> request) {
    if (request == m_pendingFeatureTarget)
        return;
    m_pendingFeatureTarget = request;
    Q_EMIT pendingFeatureTargetChanged();
}

void SettingsRouter::setCleanerTool(const std::optional<QString>& tool) {
    if (tool == m_cleanerTool)
        return;
    m_cleanerTool = tool;
    Q_EMIT cleanerToolChanged();
}

void SettingsRouter::setNotchPage(std::optional<NotchPage> page) {
    if (page == m_notchPage)
        return;
    m_notchPage = page;
    Q_EMIT notchPageChanged();
}

void SettingsRouter::recordNewVisit(const HistoryEntry& entry) {
    m_history.erase(m_history.begin() + m_historyIndex + 1, m_history.end());
    m_history.append(entry);
    ++m_historyIndex;
    // The window lives as long as the application: its history must not grow without end.
    if (m_history.size() > historyLimit) {
        m_history.removeFirst();
        --m_historyIndex;
    }
}

void SettingsRouter::request(const FeatureSettingsDestination& destination, std::optional<AppFeature> targetFeature,
                             std::optional<AppFeature> sidebarFeature, bool replacingVisit) {
    const QUuid id = QUuid::createUuid();
    const SettingsPage previous = m_page;
    setPage(destination.page);
    setDestination(destination);
    const std::optional<AppFeature> kept =
        sidebarFeature && settingsDestination(*sidebarFeature) == destination ? sidebarFeature : std::nullopt;
    setSidebarFeature(kept);

    const HistoryEntry entry{destination, kept};
    const bool sectionsAreVisits = destination.page == SettingsPage::general || destination.page == SettingsPage::energy;
    if (previous == destination.page && !m_isTraversingHistory && !replacingVisit && sectionsAreVisits &&
        m_history.at(m_historyIndex).destination != destination) {
        recordNewVisit(entry);
    } else {
        // A change of page rewrites the visit rule A has just added, so one request adds one visit.
        m_history[m_historyIndex] = entry;
    }

    setPendingDestination(SettingsDestinationRequest{id, destination});
    setPendingFeatureTarget(targetFeature ? std::optional(SettingsFeatureTargetRequest{id, *targetFeature})
                                          : std::nullopt);
    m_requestID = id;
    Q_EMIT requestIDChanged();
}

std::optional<int> SettingsRouter::visibleEntry(int from, int step, const PageTest& isPageVisible) const {
    for (int index = from; index >= 0 && index < m_history.size(); index += step) {
        if (isPageVisible(m_history.at(index).destination.page))
            return index;
    }
    return std::nullopt;
}

void SettingsRouter::replay(int index) {
    m_historyIndex = index;
    m_isTraversingHistory = true;
    setCleanerTool(std::nullopt);
    setNotchPage(std::nullopt);
    const HistoryEntry entry = m_history.at(index);
    request(entry.destination, std::nullopt, entry.sidebarFeature, false);
    m_isTraversingHistory = false;
}

void SettingsRouter::goBack(const PageTest& isPageVisible) {
    if (const auto index = visibleEntry(m_historyIndex - 1, -1, isPageVisible))
        replay(*index);
}

void SettingsRouter::goForward(const PageTest& isPageVisible) {
    if (const auto index = visibleEntry(m_historyIndex + 1, 1, isPageVisible))
        replay(*index);
}

bool SettingsRouter::canGoBack(const PageTest& isPageVisible) const {
    return visibleEntry(m_historyIndex - 1, -1, isPageVisible).has_value();
}

bool SettingsRouter::canGoForward(const PageTest& isPageVisible) const {
    return visibleEntry(m_historyIndex + 1, 1, isPageVisible).has_value();
}

void SettingsRouter::consumeDestinationRequest(const QUuid& id) {
    if (m_pendingDestination && m_pendingDestination->id == id)
        setPendingDestination(std::nullopt);
}

void SettingsRouter::consumeFeatureTarget(const QUuid& id) {
    if (m_pendingFeatureTarget && m_pendingFeatureTarget->id == id)
        setPendingFeatureTarget(std::nullopt);
}

QList<FeatureSettingsDestination> SettingsRouter::historyDestinations() const {
    QList<FeatureSettingsDestination> destinations;
    for (const HistoryEntry& entry : m_history)
        destinations.append(entry.destination);
    return destinations;
}
