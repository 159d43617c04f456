#include "app/apppicker/AppPickerModel.h"

#include "app/apppicker/AppIconProvider.h"
#include "core/localization/L10n.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/DialogService.h"

#include <QtCore/QPointer>
#include <QtCore/QThreadPool>

namespace {

// The platform's localized, case-insensitive substring test: case is ignored, accents are not.
bool containsIgnoringCase(const QString& text, const QString& query, const QLocale& locale) {
    return locale.toLower(text).contains(locale.toLower(query));
}

} // namespace

AppPickerModel::AppPickerModel(Options options, Loader loadApps, platform::DialogService& dialogs, QObject* parent)
    : QAbstractListModel(parent), m_options(options), m_loadApps(std::move(loadApps)), m_dialogs(dialogs),
      m_environment(InstalledApps::Environment::current()) {}

AppPickerModel::Loader AppPickerModel::installedApplications() {
    return [] { return InstalledApps::installedApplications(false, {}); };
}

void AppPickerModel::setQuery(const QString& query) {
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    refilter();
}

QString AppPickerModel::listState() const {
    if (m_loading)
        return QStringLiteral("loading");
    return m_filtered.isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QVariantMap AppPickerModel::texts() const {
    const Strings& s = L10n::shared().s();
    return {{QStringLiteral("title"), s.uninstallerPickerTitle},   {QStringLiteral("browse"), s.uninstallerChoose},
            {QStringLiteral("cancel"), s.uninstallerCancel},       {QStringLiteral("search"), s.uninstallerPickerSearch},
            {QStringLiteral("loading"), s.uninstallerScanning},    {QStringLiteral("empty"), s.uninstallerPickerEmpty}};
}

QVariantMap AppPickerModel::metrics() const {
    const bool c = m_options.compact;
    return {
        {QStringLiteral("spacing"), c ? 9 : 12},
        {QStringLiteral("padding"), c ? 10 : 18},
        // No fixed size in the compact form.
        {QStringLiteral("fixedWidth"), c ? 0 : 520},
        {QStringLiteral("fixedHeight"), c ? 0 : 560},
        {QStringLiteral("titleFontSize"), c ? 12 : 16},
        {QStringLiteral("buttonFontSize"), c ? 11 : 13},
        // The small and the regular control size.
        {QStringLiteral("buttonHeight"), c ? 20 : 24},
        {QStringLiteral("fieldHeight"), c ? 20 : 24},
        {QStringLiteral("searchFontSize"), c ? 11 : 13},
        {QStringLiteral("statusHeight"), c ? 150 : 360},
        {QStringLiteral("spinnerSize"), c ? 16 : 28},
        {QStringLiteral("statusFontSize"), c ? 11 : 13},
        {QStringLiteral("emptySymbolSize"), c ? 24 : 34},
        // The regular list takes the remaining height.
        {QStringLiteral("listHeight"), c ? 235 : -1},
        {QStringLiteral("rowSpacing"), c ? 7 : 10},
        {QStringLiteral("rowIconSize"), c ? 20 : 28},
        {QStringLiteral("rowNameFontSize"), c ? 11 : 13},
        {QStringLiteral("rowDetailFontSize"), c ? 9 : 11},
        {QStringLiteral("rowHorizontalPadding"), c ? 5 : 8},
        {QStringLiteral("rowVerticalPadding"), c ? 5 : 7},
    };
}

QString AppPickerModel::detail(const InstalledApps::InstalledApp& app) const {
    if (const auto identity = app.identity())
        if (const auto folder = InstalledApps::location(*identity, m_environment))
            return *folder;
    if (app.bundleID)
        return *app.bundleID;
    return app.url.toLocalFile();
}

void AppPickerModel::loadAppsIfNeeded() {
    if (!m_apps.isEmpty() || m_loading)
        return;
    m_loading = true;
    Q_EMIT isLoadingChanged();
    Q_EMIT listStateChanged();
    QThreadPool::globalInstance()->start([load = m_loadApps, picker = QPointer<AppPickerModel>(this)] {
        const QList<InstalledApps::InstalledApp> apps = load ? load() : QList<InstalledApps::InstalledApp>{};
        // A picker closed before its load ended drops the result.
        platform::MainQueue::post([picker, apps] {
            if (picker)
                picker->finishLoad(apps);
        });
    });
}

void AppPickerModel::finishLoad(const QList<InstalledApps::InstalledApp>& apps) {
    m_apps = apps;
    m_loading = false;
    Q_EMIT isLoadingChanged();
    refilter();
}

void AppPickerModel::refilter() {
    const QString trimmed = m_query.trimmed();
    QList<InstalledApps::InstalledApp> filtered;
    if (trimmed.isEmpty()) {
        filtered = m_apps;
    } else {
        const QLocale locale = L10n::shared().locale();
        for (const InstalledApps::InstalledApp& app : std::as_const(m_apps)) {
            if (containsIgnoringCase(app.name, trimmed, locale) ||
                (app.bundleID && containsIgnoringCase(*app.bundleID, trimmed, locale)) ||
                (app.identity() && containsIgnoringCase(*app.identity(), trimmed, locale)))
                filtered.append(app);
        }
    }
    beginResetModel();
    m_filtered = filtered;
    endResetModel();
    Q_EMIT listStateChanged();
}

void AppPickerModel::choose(int row) {
    if (row < 0 || row >= m_filtered.size())
        return;
    const InstalledApps::InstalledApp app = m_filtered.at(row);
    if (onSelectApp)
        onSelectApp(app);
    else if (onSelect)
        onSelect(app.url);
}

void AppPickerModel::browse() {
    if (m_browsing)
        return;
    m_browsing = true;
    Q_EMIT isBrowsingApplicationsChanged();
    QStringList filters{QStringLiteral("*.desktop")};
    if (m_options.acceptsExecutables)
        filters << QStringLiteral("*");
    const std::optional<QString> chosen = m_dialogs.chooseFileToOpen({filters});
    m_browsing = false;
    Q_EMIT isBrowsingApplicationsChanged();
    if (chosen && onSelect)
        onSelect(QUrl::fromLocalFile(*chosen));
}

void AppPickerModel::cancel() {
    if (onCancel)
        onCancel();
}

int AppPickerModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_filtered.size()); }

QVariant AppPickerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_filtered.size())
        return {};
    const InstalledApps::InstalledApp& app = m_filtered.at(index.row());
    switch (role) {
    case NameRole: return app.name;
    case DetailRole: return detail(app);
    case DetailElidesHeadRole: {
        const auto identity = app.identity();
        return identity && InstalledApps::location(*identity, m_environment).has_value();
    }
    case IconSourceRole: return AppIconProvider::sourceForIcon(app.iconName);
    case IdentityRole: return app.id;
    default: return {};
    }
}

QHash<int, QByteArray> AppPickerModel::roleNames() const {
    return {{NameRole, "name"},
            {DetailRole, "detail"},
            {DetailElidesHeadRole, "detailElidesHead"},
            {IconSourceRole, "iconSource"},
            {IdentityRole, "appId"}};
}
