#pragma once

#include "core/apps/InstalledApps.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace platform {
class DialogService;
}

// The panel in which the user chooses one application: a title with a cancel (and optionally a
// browse) button, a search field and the list of apps, loaded in the background when the panel
// comes on screen and filtered as the user types. It reports the choice to its host and never
// closes itself. The rows are the filtered apps.
class AppPickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its host")
    Q_PROPERTY(bool compact READ compact CONSTANT)
    Q_PROPERTY(bool canBrowseApplications READ canBrowseApplications CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isBrowsingApplications READ isBrowsingApplications NOTIFY isBrowsingApplicationsChanged)
    // What the list area shows: "loading", "list" or "empty".
    Q_PROPERTY(QString listState READ listState NOTIFY listStateChanged)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
    Q_PROPERTY(QVariantMap metrics READ metrics CONSTANT)

public:
    enum Role { NameRole = Qt::UserRole + 1, DetailRole, DetailElidesHeadRole, IconSourceRole, IdentityRole };

    struct Options {
        bool compact = false;
        bool canBrowseApplications = false;
        bool acceptsExecutables = false;
    };
    // Produces the list; called off the main thread.
    using Loader = std::function<QList<InstalledApps::InstalledApp>()>;

    AppPickerModel(Options options, Loader loadApps, platform::DialogService& dialogs, QObject* parent = nullptr);

    // The installed applications without the system's own.
    static Loader installedApplications();

    std::function<void()> onCancel;
    // A file from the browse panel, or a row's entry when onSelectApp is not set.
    std::function<void(const QUrl&)> onSelect;
    std::function<void(const InstalledApps::InstalledApp&)> onSelectApp;

    bool compact() const { return m_options.compact; }
    bool canBrowseApplications() const { return m_options.canBrowseApplications; }
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    bool isLoading() const { return m_loading; }
    bool isBrowsingApplications() const { return m_browsing; }
    QString listState() const;
    QVariantMap texts() const;
    QVariantMap metrics() const;

    const QList<InstalledApps::InstalledApp>& apps() const { return m_apps; }
    const QList<InstalledApps::InstalledApp>& filteredApps() const { return m_filtered; }
    // The second line of a row, and whether it is cut at its head.
    QString detail(const InstalledApps::InstalledApp& app) const;

    // Starts the load unless the apps are there or a load runs; each time the panel appears.
    Q_INVOKABLE void loadAppsIfNeeded();
    Q_INVOKABLE void choose(int row);
    // The open panel for one application entry (or, where accepted, any program).
    Q_INVOKABLE void browse();
    Q_INVOKABLE void cancel();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void queryChanged();
    void isLoadingChanged();
    void isBrowsingApplicationsChanged();
    void listStateChanged();

private:
    void finishLoad(const QList<InstalledApps::InstalledApp>& apps);
    void refilter();

    Options m_options;
    Loader m_loadApps;
    platform::DialogService& m_dialogs;
    InstalledApps::Environment m_environment;
    QList<InstalledApps::InstalledApp> m_apps;
    QList<InstalledApps::InstalledApp> m_filtered;
    QString m_query;
    bool m_loading = false;
    bool m_browsing = false;
};
