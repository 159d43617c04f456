#include "panel/MenuPanelModel.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/Strings.h"
#include "panel/MenuPanelContent.h"
#include "panel/MenuPanelFocus.h"
#include "panel/MenuPanelSupport.h"
#include "panel/PanelInteractionState.h"
#include "panel/PanelLayout.h"
#include "panel/UpdateBannerModel.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/Screens.h"

#include <cmath>

namespace {
// Measured heights closer than this to the last one are not news.
constexpr double heightTolerance = 0.5;
} // namespace

MenuPanelModel::MenuPanelModel(platform::UserDefaults& defaults, platform::Screens& screens, MenuPanelFocus& focus,
                               PanelInteractionState& interaction, MenuPanelContent& content, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_screens(screens), m_focus(focus), m_interaction(interaction),
      m_content(content), m_updateBanner(new UpdateBannerModel(this)) {
    const QList<PanelSectionID> order = PanelLayout::order(defaults);
    m_selectedSection = order.isEmpty() ? PanelSectionID::keepAwake : order.first();
    // Installed features, the visibility keys and the stored order all live in the settings.
    connect(&defaults, &platform::UserDefaults::valuesChanged, this, &MenuPanelModel::changed);
    connect(&screens, &platform::Screens::screensChanged, this, &MenuPanelModel::changed);
    connect(&L10n::shared(), &L10n::languageChanged, this, &MenuPanelModel::changed);
    connect(&focus, &MenuPanelFocus::requestChanged, this, [this] { applyFocus(m_focus.request()); });
    connect(&focus, &MenuPanelFocus::popoverVisibleChanged, this, &MenuPanelModel::changed);
    connect(m_updateBanner, &UpdateBannerModel::changed, this, &MenuPanelModel::bannerStateChanged);
    // While shown, every change of page (chosen, or a section hidden or back) is told.
    connect(this, &MenuPanelModel::changed, this, [this] {
        if (m_reportedPage)
            reportPage(false);
    });
}

MenuPanelModel::~MenuPanelModel() = default;

void MenuPanelModel::setBeta(bool beta) {
    if (beta == m_beta)
        return;
    m_beta = beta;
    Q_EMIT changed();
}

void MenuPanelModel::setNotchSize(std::optional<QSizeF> size) {
    m_notchSize = size;
    Q_EMIT changed();
}

void MenuPanelModel::appear() {
    applyFocus(m_focus.request());
    reportPage(true);
}

void MenuPanelModel::popoverWillShow() { m_content.notifyWillShow(); }

void MenuPanelModel::menuPanelWillShow() { reportPage(true); }

void MenuPanelModel::closingCleanUp() {
    m_reportedPage.reset();
    m_content.notifyPageShown(std::nullopt);
}

MenuPanelPage MenuPanelModel::shownPage() const { return {activeSection(), m_selectedMetric}; }

void MenuPanelModel::reportPage(bool always) {
    const MenuPanelPage page = shownPage();
    if (!always && m_reportedPage == page)
        return;
    m_reportedPage = page;
    m_content.notifyPageShown(page);
}

void MenuPanelModel::refreshHeightLimit() { Q_EMIT changed(); }

// Sections.

bool MenuPanelModel::isSectionVisible(PanelSectionID section) const {
    return PanelLayout::isVisibleInPanel(m_defaults, section, m_content);
}

QList<PanelSectionID> MenuPanelModel::visibleSections() const {
    QList<PanelSectionID> visible;
    for (PanelSectionID section : PanelLayout::order(m_defaults)) {
        if (isSectionVisible(section))
            visible.append(section);
    }
    return visible;
}

PanelSectionID MenuPanelModel::activeSection() const {
    return MenuPanelSupport::activeSection(m_selectedSection, visibleSections());
}

bool MenuPanelModel::showsContent(PanelSectionID section) const {
    auto shown = [this, section] { return PanelLayout::isShown(m_defaults, section); };
    switch (section) {
    case PanelSectionID::keepAwake:
    case PanelSectionID::utilities:
    case PanelSectionID::controls:
    case PanelSectionID::toggles:
        return true;
    case PanelSectionID::fanControl:
        // Not built while the popover is hidden; the island shows it whenever it is chosen.
        return shown() && (embedded() || m_focus.popoverIsVisible());
    default:
        return shown();
    }
}

QStringList MenuPanelModel::sectionIds() const {
    QStringList ids;
    for (PanelSectionID section : visibleSections())
        ids.append(rawValue(section));
    return ids;
}

QVariantMap MenuPanelModel::sectionTitles() const {
    const Strings& strings = L10n::shared().s();
    QVariantMap titles;
    for (PanelSectionID section : allPanelSections)
        titles.insert(rawValue(section), title(section, strings));
    return titles;
}

QVariantMap MenuPanelModel::sectionSymbols() const {
    QVariantMap symbols;
    for (PanelSectionID section : allPanelSections)
        symbols.insert(rawValue(section), symbolName(section));
    return symbols;
}

QString MenuPanelModel::metricKindRaw() const { return m_selectedMetric ? rawValue(*m_selectedMetric) : QString(); }

QString MenuPanelModel::metricTitle() const {
    return m_selectedMetric ? title(*m_selectedMetric, L10n::shared().s()) : QString();
}

QString MenuPanelModel::metricSymbol() const { return m_selectedMetric ? symbolName(*m_selectedMetric) : QString(); }

QUrl MenuPanelModel::contentView() const {
    if (m_selectedMetric)
        return m_content.metricDetailView();
    const PanelSectionID section = activeSection();
    return showsContent(section) ? m_content.sectionView(section) : QUrl();
}

// Sizing.

double MenuPanelModel::heightLimit() const {
    std::optional<platform::Screen> screen;
    if (m_interaction.anchorScreen && m_screens.isStillAttached(*m_interaction.anchorScreen))
        screen = m_screens.screenWithID(m_interaction.anchorScreen->displayID);
    if (!screen)
        screen = m_screens.withMenuBar();
    return MenuPanelSupport::heightLimit(screen ? std::optional(screen->visibleFrame.height()) : std::nullopt);
}

double MenuPanelModel::chromeHeight() const {
    return MenuPanelSupport::chrome(m_updateBanner->shown(), m_updateBannerHeight);
}

double MenuPanelModel::scrollHeight() const {
    if (m_notchSize)
        return MenuPanelSupport::embeddedScrollHeight(m_notchSize->height());
    if (m_selectedMetric) {
        return MenuPanelSupport::scrollHeight(heightLimit(), chromeHeight(), m_metricContentHeight,
                                              MenuPanelSupport::estimatedHeight(*m_selectedMetric));
    }
    return MenuPanelSupport::scrollHeight(heightLimit(), chromeHeight(), m_navigableContentHeight,
                                          MenuPanelSupport::estimatedHeight(activeSection()));
}

double MenuPanelModel::panelWidth() const {
    return m_notchSize ? m_notchSize->width() : MenuPanelSupport::popoverWidth;
}

double MenuPanelModel::panelHeight() const {
    if (m_notchSize)
        return m_notchSize->height();
    return MenuPanelSupport::popoverHeight(scrollHeight(), chromeHeight(), heightLimit());
}

// Texts.

QString MenuPanelModel::betaBadge() const { return L10n::shared().s().betaBadgeLabel.toUpper(); }

QString MenuPanelModel::feedbackHelp() const { return FeatureStrings::feedback(L10n::shared().language()).openButton; }

QString MenuPanelModel::settingsTitle() const { return L10n::shared().s().panelSettings; }

QString MenuPanelModel::quitTitle() const { return L10n::shared().s().panelQuit; }

// Actions.

void MenuPanelModel::selectSection(const QString& id) {
    const std::optional<PanelSectionID> section = panelSectionFromRaw(id);
    if (!section || *section == m_selectedSection)
        return;
    m_selectedSection = *section;
    Q_EMIT changed();
}

void MenuPanelModel::leaveMetric() {
    if (!m_selectedMetric)
        return;
    m_selectedSection = panelSection(*m_selectedMetric);
    m_selectedMetric.reset();
    m_focus.clearMetricFocus();
    Q_EMIT changed();
}

void MenuPanelModel::openSettings() {
    if (m_actions.openSettings)
        m_actions.openSettings(m_interaction.hostedSettingsPage.value_or(SettingsPage::general));
}

void MenuPanelModel::quit() {
    if (m_actions.quit)
        m_actions.quit();
}

void MenuPanelModel::openFeedback() {
    if (m_actions.openFeedback)
        m_actions.openFeedback();
}

void MenuPanelModel::reportContentHeight(double height) {
    // Content not laid out yet measures 0 or 1.
    if (!(height > 1))
        return;
    double& measured = m_selectedMetric ? m_metricContentHeight : m_navigableContentHeight;
    if (std::abs(height - measured) <= heightTolerance)
        return;
    measured = height;
    Q_EMIT changed();
}

void MenuPanelModel::reportBannerHeight(double height) {
    if (std::abs(height - m_updateBannerHeight) <= heightTolerance)
        return;
    m_updateBannerHeight = height;
    Q_EMIT changed();
}

void MenuPanelModel::applyFocus(const std::optional<MenuPanelFocusRequest>& request) {
    if (!request)
        return;
    const MenuPanelFocusTarget& target = request->target;
    switch (target.kind) {
    case MenuPanelFocusTarget::Kind::section:
        // A hidden section is not shown on request.
        if (!isSectionVisible(target.section))
            return;
        m_selectedMetric.reset();
        m_selectedSection = target.section;
        break;
    case MenuPanelFocusTarget::Kind::metric:
        // The page opens even when its section is hidden.
        m_selectedMetric = target.metric;
        m_selectedSection = panelSection(target.metric);
        break;
    case MenuPanelFocusTarget::Kind::normal:
        m_selectedMetric.reset();
        break;
    }
    Q_EMIT changed();
}

void MenuPanelModel::bannerStateChanged() {
    // A banner that went away leaves no room behind; a shown one reports its own height.
    if (!m_updateBanner->shown())
        m_updateBannerHeight = 0;
    Q_EMIT changed();
}
