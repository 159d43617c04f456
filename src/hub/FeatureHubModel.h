#pragma once

#include "core/features/AppFeature.h"
#include "core/features/FeaturePreset.h"
#include "hub/FeatureHubGroupModel.h"
#include "hub/FeatureHubRowModel.h"
#include "permissions/PermissionsPortalModel.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class FeatureRuntime;
class L10n;
class Permissions;
class SettingsRouter;

namespace platform {
class Clock;
class UserDefaults;
} // namespace platform

// The feature hub, the settings page where features are installed and removed: the summary with
// install-all and uninstall-all, the island with its extensions, the bundles with their
// confirmation, the group cards, the restart note, and the permissions tab. Every change goes
// through the feature runtime; the page follows the runtime's revision and the language.
//
// Another part of the application asks for a feature through the settings router; while the page
// is on screen it takes that request, opens the feature's card, scrolls the card to the top, then
// centres and highlights the row for a moment. A newer request makes every pending step of an
// older one do nothing.
class FeatureHubModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)
    // 0 features, 1 permissions.
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY tabChanged)
    // The page's fixed texts by catalog field (tabFeatures, restartNote, installAllButton ...).
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    Q_PROPERTY(bool showsRestartCard READ showsRestartCard NOTIFY stateChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY stateChanged)
    Q_PROPERTY(bool installAllEnabled READ installAllEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool uninstallAllEnabled READ uninstallAllEnabled NOTIFY stateChanged)
    Q_PROPERTY(double shareValue READ shareValue NOTIFY stateChanged)
    Q_PROPERTY(double shareTotal READ shareTotal NOTIFY stateChanged)
    Q_PROPERTY(FeatureHubGroupModel* islandGroup READ islandGroup CONSTANT)
    Q_PROPERTY(FeatureHubRowModel* islandRow READ islandRow CONSTANT)
    Q_PROPERTY(bool presetsExpanded READ presetsExpanded WRITE setPresetsExpanded NOTIFY presetsExpandedChanged)
    // {preset, name, description, symbol} per bundle, in order.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY textsChanged)
    // The group cards below the bundles, in order (the island has its own card).
    Q_PROPERTY(QList<QObject*> groups READ groups CONSTANT)
    // The bundle confirmation: {shown, title, message, applyTitle, cancelTitle}.
    Q_PROPERTY(QVariantMap presetAlert READ presetAlert NOTIFY alertsChanged)
    // The island's uninstall question: {shown, title, message, withExtensionsTitle,
    // keepExtensionsTitle, cancelTitle}.
    Q_PROPERTY(QVariantMap islandAlert READ islandAlert NOTIFY alertsChanged)
    // How long the row's highlight takes to come or go, in ms (0 with less motion).
    Q_PROPERTY(int highlightDuration READ highlightDuration NOTIFY highlightDurationChanged)
    Q_PROPERTY(PermissionsPortalModel* portal READ portal CONSTANT)

public:
    enum Tab { featuresTab = 0, permissionsTab = 1 };

    struct Services {
        FeatureRuntime& runtime;
        platform::UserDefaults& defaults;
        SettingsRouter& router;
        L10n& l10n;
        platform::Clock& clock;
        Permissions& permissions;
        PermissionsPortalModel::Sources portalSources;
        // The desktop asks for less motion.
        std::function<bool()> reduceMotion;
        // Quits and opens the application again.
        std::function<void()> relaunch;
    };

    // The delays of a reveal, in seconds: the row's highlight after the card is in place, the
    // second placement of the row, and the highlight's end.
    static constexpr double revealDelay = 0.08;
    static constexpr double revealAgainDelay = 0.08;
    static constexpr double highlightSeconds = 1.2;

    // Over the application's services, for the page the settings window loads.
    explicit FeatureHubModel(QObject* parent = nullptr);
    explicit FeatureHubModel(Services services, QObject* parent = nullptr);
    ~FeatureHubModel() override;

    bool onScreen() const { return m_onScreen; }
    // The view sets it as it comes on screen and leaves it; coming on screen takes a pending request.
    void setOnScreen(bool onScreen);
    int tab() const { return m_tab; }
    void setTab(int tab);
    QString intro() const;
    QVariantMap texts() const { return m_texts; }
    bool showsRestartCard() const;
    QString countText() const;
    bool installAllEnabled() const;
    bool uninstallAllEnabled() const;
    double shareValue() const;
    double shareTotal() const;
    FeatureHubGroupModel* islandGroup() const { return m_islandGroup; }
    FeatureHubRowModel* islandRow() const { return m_islandRow; }
    bool presetsExpanded() const { return m_presetsExpanded; }
    void setPresetsExpanded(bool expanded);
    QVariantList presets() const;
    QList<QObject*> groups() const;
    QVariantMap presetAlert() const;
    QVariantMap islandAlert() const;
    int highlightDuration() const { return m_highlightDuration; }
    PermissionsPortalModel* portal() const { return m_portal; }

    std::optional<AppFeature> highlightedFeature() const { return m_highlighted; }
    std::optional<FeaturePreset> confirmingPreset() const { return m_confirmingPreset; }
    bool confirmingExtensions() const { return m_confirmingExtensions; }
    // Whether the card of `group` is open (the island's: its list of extensions).
    bool isExpanded(FeatureGroup group) const;
    FeatureHubRowModel* rowModel(AppFeature feature) const;

    // Opens or closes a group card; for the island, its list of extensions.
    Q_INVOKABLE void setGroupExpanded(const QString& group, bool expanded);
    Q_INVOKABLE void installAll();
    Q_INVOKABLE void uninstallAll();
    // A bundle's "Apply": asks first.
    Q_INVOKABLE void askToApplyPreset(const QString& preset);
    Q_INVOKABLE void applyPendingPreset();
    Q_INVOKABLE void cancelPendingPreset();
    // A row's switch; turning off the island while extensions are installed asks first.
    Q_INVOKABLE void setFeatureInstalled(const QString& feature, bool installed);
    Q_INVOKABLE void uninstallIsland(bool withExtensions);
    Q_INVOKABLE void cancelIslandUninstall();
    // A row's text part: the feature's own settings page.
    Q_INVOKABLE void openFeatureSettings(const QString& feature);
    Q_INVOKABLE void restart();

    // Takes the router's pending feature request, if any, and starts its reveal.
    void revealPendingFeatureTarget();

Q_SIGNALS:
    void onScreenChanged();
    void tabChanged();
    void textsChanged();
    void stateChanged();
    void presetsExpandedChanged();
    void alertsChanged();
    void highlightDurationChanged();
    // Scroll, without animation, so that the view `viewID` ("group:windowsDock") is at the top.
    void scrollToTopRequested(const QString& viewID);
    // Scroll so that the view `viewID` ("feature:switcher") is centred, taking `durationMs`.
    void centerRequested(const QString& viewID, int durationMs);

private:
    bool isAvailable(AppFeature feature) const;
    bool reduceMotion() const;
    void makeCards();
    void refresh();
    void refreshTexts();
    void reveal(AppFeature feature);
    void setHighlighted(std::optional<AppFeature> feature, int durationMs);

    Services m_services;
    bool m_onScreen = false;
    int m_tab = featuresTab;
    QVariantMap m_texts;
    QList<FeatureHubRowModel*> m_rows;
    FeatureHubRowModel* m_islandRow = nullptr;
    FeatureHubGroupModel* m_islandGroup = nullptr;
    QList<FeatureHubGroupModel*> m_groups;
    bool m_presetsExpanded = true;
    std::optional<FeaturePreset> m_confirmingPreset;
    bool m_confirmingExtensions = false;
    QUuid m_revealID = QUuid::createUuid();
    std::optional<AppFeature> m_highlighted;
    int m_highlightDuration = 0;
    PermissionsPortalModel* m_portal = nullptr;
    QMetaObject::Connection m_routerWatch;
};
