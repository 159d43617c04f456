#pragma once

#include "panel/MenuPanelContent.h"
#include "panel/MetricDetailKind.h"
#include "panel/PanelSectionID.h"
#include "panel/UpdateBannerModel.h"
#include "settings/SettingsPage.h"

#include <QtCore/QObject>
#include <QtCore/QSizeF>
#include <QtCore/QUrl>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace platform {
class Screens;
class UserDefaults;
} // namespace platform
class MenuPanelFocus;
class PanelInteractionState;
struct MenuPanelFocusRequest;

// The menu panel: one section at a time, chosen from a strip of the visible sections in the
// user's order, or the detail page of one metric; the update banner and the header above, the
// Settings and Quit buttons below. In the popover it sizes itself to its content within the
// screen's height; inside the island it fills the island's page.
//
// The view reports the measured heights of its scrolling content and of the update banner; the
// model answers with the popover's size.
class MenuPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    // The strip: the visible sections in order (raw values), with each section's title and symbol
    // by raw value.
    Q_PROPERTY(QStringList sectionIds READ sectionIds NOTIFY changed)
    Q_PROPERTY(QVariantMap sectionTitles READ sectionTitles NOTIFY changed)
    Q_PROPERTY(QVariantMap sectionSymbols READ sectionSymbols CONSTANT)
    Q_PROPERTY(QString activeSection READ activeSectionRaw NOTIFY changed)
    Q_PROPERTY(bool metricMode READ metricMode NOTIFY changed)
    Q_PROPERTY(QString metricKind READ metricKindRaw NOTIFY changed)
    Q_PROPERTY(QString metricTitle READ metricTitle NOTIFY changed)
    Q_PROPERTY(QString metricSymbol READ metricSymbol NOTIFY changed)
    // The view of what the scrolling area shows now; empty when that section shows nothing.
    Q_PROPERTY(QUrl contentView READ contentView NOTIFY changed)
    // Inside the island.
    Q_PROPERTY(bool embedded READ embedded NOTIFY changed)
    Q_PROPERTY(double panelWidth READ panelWidth NOTIFY changed)
    Q_PROPERTY(double panelHeight READ panelHeight NOTIFY changed)
    Q_PROPERTY(double scrollHeight READ scrollHeight NOTIFY changed)
    Q_PROPERTY(UpdateBannerModel* updateBanner READ updateBanner CONSTANT)
    Q_PROPERTY(bool isBeta READ isBeta NOTIFY changed)
    Q_PROPERTY(QString betaBadge READ betaBadge NOTIFY changed)
    Q_PROPERTY(QString feedbackHelp READ feedbackHelp NOTIFY changed)
    Q_PROPERTY(QString settingsTitle READ settingsTitle NOTIFY changed)
    Q_PROPERTY(QString quitTitle READ quitTitle NOTIFY changed)

public:
    // What the panel's buttons do; the shell fills them in. A missing one does nothing.
    struct Actions {
        // Opens the settings window on `page`.
        std::function<void(SettingsPage page)> openSettings;
        std::function<void()> quit;
        // The feedback window, with a bug report chosen.
        std::function<void()> openFeedback;
    };

    MenuPanelModel(platform::UserDefaults& defaults, platform::Screens& screens, MenuPanelFocus& focus,
                   PanelInteractionState& interaction, MenuPanelContent& content, QObject* parent = nullptr);
    ~MenuPanelModel() override;

    Actions& actions() { return m_actions; }
    // Beta builds show a badge and the feedback button in the header.
    void setBeta(bool beta);
    // Inside the island the panel fills a page of this size; none in the popover.
    void setNotchSize(std::optional<QSizeF> size);

    // The panel comes on screen: it applies the latest focus request.
    void appear();
    // The popover is about to show; the turn after, its menu-panel-will-show notice.
    void popoverWillShow();
    void menuPanelWillShow();
    // The popover closed for good (not only moved between metric items).
    void closingCleanUp();
    // What the panel shows now.
    MenuPanelPage shownPage() const;
    // Something the height limit depends on changed (the anchor screen).
    void refreshHeightLimit();

    QList<PanelSectionID> visibleSections() const;
    bool isSectionVisible(PanelSectionID section) const;
    PanelSectionID selectedSection() const { return m_selectedSection; }
    PanelSectionID activeSection() const;
    std::optional<MetricDetailKind> selectedMetric() const { return m_selectedMetric; }
    // Whether the section's content is built now (for the active section).
    bool showsContent(PanelSectionID section) const;

    double heightLimit() const;
    double chromeHeight() const;

    QStringList sectionIds() const;
    QVariantMap sectionTitles() const;
    QVariantMap sectionSymbols() const;
    QString activeSectionRaw() const { return rawValue(activeSection()); }
    bool metricMode() const { return m_selectedMetric.has_value(); }
    QString metricKindRaw() const;
    QString metricTitle() const;
    QString metricSymbol() const;
    QUrl contentView() const;
    bool embedded() const { return m_notchSize.has_value(); }
    double panelWidth() const;
    double panelHeight() const;
    double scrollHeight() const;
    UpdateBannerModel* updateBanner() const { return m_updateBanner; }
    bool isBeta() const { return m_beta; }
    QString betaBadge() const;
    QString feedbackHelp() const;
    QString settingsTitle() const;
    QString quitTitle() const;

    // A strip button was pressed, or took the keyboard focus.
    Q_INVOKABLE void selectSection(const QString& id);
    // The metric page's back button.
    Q_INVOKABLE void leaveMetric();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void quit();
    Q_INVOKABLE void openFeedback();
    // Heights the view measured: the scrolling content (of the mode shown) and the update banner.
    Q_INVOKABLE void reportContentHeight(double height);
    Q_INVOKABLE void reportBannerHeight(double height);

    double measuredSectionHeight() const { return m_navigableContentHeight; }
    double measuredMetricHeight() const { return m_metricContentHeight; }
    double measuredBannerHeight() const { return m_updateBannerHeight; }

Q_SIGNALS:
    void changed();

private:
    void applyFocus(const std::optional<MenuPanelFocusRequest>& request);
    void bannerStateChanged();
    // Tells the panel's observers the page shown, always or only when it changed.
    void reportPage(bool always);

    platform::UserDefaults& m_defaults;
    platform::Screens& m_screens;
    MenuPanelFocus& m_focus;
    PanelInteractionState& m_interaction;
    MenuPanelContent& m_content;
    UpdateBannerModel* m_updateBanner;
    Actions m_actions;
    bool m_beta = false;
    std::optional<QSizeF> m_notchSize;

    double m_navigableContentHeight = 0;
    double m_metricContentHeight = 0;
    double m_updateBannerHeight = 0;
    PanelSectionID m_selectedSection;
    std::optional<MetricDetailKind> m_selectedMetric;
    // From appear() to the closing clean-up, the page last told to the observers.
    std::optional<MenuPanelPage> m_reportedPage;
};
