#include "app/apppicker/AppBundleListModel.h"

#include "app/apppicker/AppIconProvider.h"
#include "core/apps/MouseAppExceptionSupport.h"

#include <QtCore/QCollator>
#include <QtCore/QSet>
#include <algorithm>

AppBundleListModel::AppBundleListModel(Texts texts, QStringList bundleIDs, Options options, platform::DialogService& dialogs,
                                       InstalledApps::Environment environment, QObject* parent)
    : QAbstractListModel(parent), m_texts(std::move(texts)), m_bundleIDs(std::move(bundleIDs)), m_options(options),
      m_dialogs(dialogs), m_environment(std::move(environment)), m_expanded(!m_bundleIDs.isEmpty()) {
    m_rows = sortedBundleIDs();
}

void AppBundleListModel::setBundleIDs(const QStringList& ids) {
    if (ids == m_bundleIDs)
        return;
    beginResetModel();
    m_bundleIDs = ids;
    m_rows = sortedBundleIDs();
    endResetModel();
    Q_EMIT bundleIDsChanged();
}

QString AppBundleListModel::countText() const { return m_bundleIDs.isEmpty() ? QString() : QString::number(m_bundleIDs.size()); }

void AppBundleListModel::setExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    Q_EMIT isExpandedChanged();
}

QStringList AppBundleListModel::sortedBundleIDs() const {
    QCollator collator{QLocale(m_environment.locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0))};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<std::pair<QString, QString>> named; // name, identity
    for (const QString& id : m_bundleIDs)
        named.append({InstalledApps::name(id, m_environment), id});
    std::stable_sort(named.begin(), named.end(), [&](const auto& a, const auto& b) {
        const int byName = collator.compare(a.first, b.first);
        return byName != 0 ? byName < 0 : a.second < b.second;
    });
    QStringList sorted;
    for (const auto& entry : std::as_const(named))
        sorted << entry.second;
    return sorted;
}

void AppBundleListModel::openPicker() {
    if (m_picker)
        return;
    const QSet<QString> current(m_bundleIDs.cbegin(), m_bundleIDs.cend());
    const InstalledApps::Environment environment = m_environment;
    const Options options = m_options;
    auto* picker = new AppPickerModel({false, options.reachesEveryApp, options.acceptsExecutables},
                                      [current, options, environment] {
                                          return InstalledApps::installedBundleApplications(current, options.reachesEveryApp,
                                                                                            options.acceptsExecutables, environment);
                                      },
                                      m_dialogs, this);
    picker->onCancel = [this] { dismissPicker(); };
    picker->onSelectApp = [this](const InstalledApps::InstalledApp& app) {
        dismissPicker();
        add(app.explicitIdentity ? app.explicitIdentity : MouseAppExceptionSupport::pickedIdentity(app.url));
    };
    picker->onSelect = [this](const QUrl& url) {
        dismissPicker();
        add(MouseAppExceptionSupport::pickedIdentity(url));
    };
    m_picker = picker;
    Q_EMIT showingAppPickerChanged();
}

void AppBundleListModel::dismissPicker() {
    if (!m_picker)
        return;
    m_picker->deleteLater();
    m_picker = nullptr;
    Q_EMIT showingAppPickerChanged();
}

void AppBundleListModel::add(const std::optional<QString>& identity) {
    if (!identity)
        return;
    if (!m_options.acceptsExecutables && MouseAppExceptionSupport::isExecutablePathIdentity(*identity))
        return;
    // Already listed or not, the host decides.
    Q_EMIT addRequested(*identity);
}

void AppBundleListModel::remove(const QString& identity) { Q_EMIT removeRequested(identity); }

int AppBundleListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant AppBundleListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QString& identity = m_rows.at(index.row());
    switch (role) {
    case IdentityRole: return identity;
    case NameRole: return InstalledApps::name(identity, m_environment);
    case LocationRole: return InstalledApps::location(identity, m_environment).value_or(QString());
    // The full path as hover help, for the rows that show a folder.
    case HelpRole: return InstalledApps::location(identity, m_environment) ? identity : QString();
    case IconSourceRole: return AppIconProvider::sourceForIdentity(identity);
    default: return {};
    }
}

QHash<int, QByteArray> AppBundleListModel::roleNames() const {
    return {{IdentityRole, "identity"}, {NameRole, "name"}, {LocationRole, "location"}, {HelpRole, "help"}, {IconSourceRole, "iconSource"}};
}
