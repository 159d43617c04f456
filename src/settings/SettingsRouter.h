#pragma once

#include "island/NotchPage.h"
#include "settings/FeatureSettingsDestination.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <functional>
#include <optional>

// Where the settings window is: the page it shows, the place on it last asked for, the sidebar
// row that stands for it, a back and forward history of visits, and two one-shot requests the
// shown page consumes (bring a section into view; bring a feature forward on the feature hub).
//
// Everything that opens a settings page goes through request() (or writes page) and then asks
// the shell to show the window. Each request renews requestID, which observers watch; a pending
// request is cleared only by a consumer naming its id, so a late consumer never clears a newer
// one. Main thread only; the history lives as long as the process.
class SettingsRouter : public QObject {
    Q_OBJECT
public:
    using PageTest = std::function<bool(SettingsPage)>;

    // The visits kept: a new visit beyond this many forgets the oldest.
    static constexpr int historyLimit = 100;

    static SettingsRouter& shared();
    explicit SettingsRouter(QObject* parent = nullptr);

    SettingsPage page() const { return m_page; }
    // A different page records a visit and drops the pending requests; the shown page does nothing.
    void setPage(SettingsPage page);
    FeatureSettingsDestination destination() const { return m_destination; }
    std::optional<AppFeature> sidebarFeature() const { return m_sidebarFeature; }
    QUuid requestID() const { return m_requestID; }
    std::optional<SettingsDestinationRequest> pendingDestinationRequest() const { return m_pendingDestination; }
    std::optional<SettingsFeatureTargetRequest> pendingFeatureTarget() const { return m_pendingFeatureTarget; }

    // The tool the cleaner page opens, and the island page the island's settings show; both
    // outlive page changes and are cleared by back and forward and by those pages.
    std::optional<QString> cleanerTool() const { return m_cleanerTool; }
    void setCleanerTool(const std::optional<QString>& tool);
    std::optional<NotchPage> notchPage() const { return m_notchPage; }
    void setNotchPage(std::optional<NotchPage> page);

    // Goes to `destination`. `targetFeature` asks the feature hub to bring that feature forward;
    // `sidebarFeature` is the feature row the caller chose (kept only when it leads exactly there);
    // `replacingVisit` rewrites the current visit instead of adding one on the page already shown.
    void request(const FeatureSettingsDestination& destination, std::optional<AppFeature> targetFeature = std::nullopt,
                 std::optional<AppFeature> sidebarFeature = std::nullopt, bool replacingVisit = false);

    // Steps through the history past visits whose page `isPageVisible` rejects; nothing when none
    // is left in that direction.
    void goBack(const PageTest& isPageVisible);
    void goForward(const PageTest& isPageVisible);
    bool canGoBack(const PageTest& isPageVisible) const;
    bool canGoForward(const PageTest& isPageVisible) const;

    // Clear the pending request only when `id` is its id.
    void consumeDestinationRequest(const QUuid& id);
    void consumeFeatureTarget(const QUuid& id);

    // The visits, for inspection: destinations in order and the current position.
    QList<FeatureSettingsDestination> historyDestinations() const;
    int historyIndex() const { return m_historyIndex; }

Q_SIGNALS:
    // In the order the router changes them; requestIDChanged comes last, so its observers find
    // the new pending requests in place.
    void pageChanged();
    void destinationChanged();
    void sidebarFeatureChanged();
    void pendingDestinationRequestChanged();
    void pendingFeatureTargetChanged();
    void requestIDChanged();
    void cleanerToolChanged();
    void notchPageChanged();

private:
    struct HistoryEntry {
        FeatureSettingsDestination destination;
        std::optional<AppFeature> sidebarFeature;
    };

    void pageDidChange();
    void setDestination(const FeatureSettingsDestination& destination);
    void setSidebarFeature(std::optional<AppFeature> feature);
    void setPendingDestination(std::optional<SettingsDestinationRequest> request);
    void setPendingFeatureTarget(std::optional<SettingsFeatureTargetRequest> request);
    void recordNewVisit(const HistoryEntry& entry);
    std::optional<int> visibleEntry(int from, int step, const PageTest& isPageVisible) const;
    void replay(int index);

    SettingsPage m_page = SettingsPage::general;
    FeatureSettingsDestination m_destination;
    std::optional<AppFeature> m_sidebarFeature;
    QUuid m_requestID = QUuid::createUuid();
    std::optional<SettingsDestinationRequest> m_pendingDestination;
    std::optional<SettingsFeatureTargetRequest> m_pendingFeatureTarget;
    std::optional<QString> m_cleanerTool;
    std::optional<NotchPage> m_notchPage;

    QList<HistoryEntry> m_history{HistoryEntry{}};
    int m_historyIndex = 0;
    bool m_isTraversingHistory = false;
};
