#pragma once

#include "app/apppicker/AppPickerModel.h"
#include "core/apps/InstalledApps.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

namespace platform {
class DialogService;
}

// The settings control through which the user keeps a list of apps (ignored, excepted or treated
// specially by a feature). It owns no data: the host passes the identities and stores what
// addRequested and removeRequested ask for, then sets the new list. The rows are the identities
// in name order; apps are added through the app picker, shown in a sheet.
class AppBundleListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its host")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(QString addTitle READ addTitle CONSTANT)
    Q_PROPERTY(QString removeLabel READ removeLabel CONSTANT)
    Q_PROPERTY(QStringList bundleIDs READ bundleIDs WRITE setBundleIDs NOTIFY bundleIDsChanged)
    // The number shown after the title; empty for an empty list.
    Q_PROPERTY(QString countText READ countText NOTIFY bundleIDsChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(bool showingAppPicker READ showingAppPicker NOTIFY showingAppPickerChanged)
    Q_PROPERTY(AppPickerModel* picker READ picker NOTIFY showingAppPickerChanged)

public:
    enum Role { IdentityRole = Qt::UserRole + 1, NameRole, LocationRole, HelpRole, IconSourceRole };

    struct Texts {
        QString title;
        QString caption;
        QString addTitle;
        QString removeLabel;
    };
    struct Options {
        // The picker also offers browsing and lists running apps.
        bool reachesEveryApp = false;
        // Executable-path identities may be added.
        bool acceptsExecutables = false;
    };

    AppBundleListModel(Texts texts, QStringList bundleIDs, Options options, platform::DialogService& dialogs,
                       InstalledApps::Environment environment = InstalledApps::Environment::current(), QObject* parent = nullptr);

    QString title() const { return m_texts.title; }
    QString caption() const { return m_texts.caption; }
    QString addTitle() const { return m_texts.addTitle; }
    QString removeLabel() const { return m_texts.removeLabel; }
    QStringList bundleIDs() const { return m_bundleIDs; }
    void setBundleIDs(const QStringList& ids);
    QString countText() const;
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool showingAppPicker() const { return m_picker != nullptr; }
    AppPickerModel* picker() const { return m_picker; }

    // The identities in the order of the rows.
    QStringList sortedBundleIDs() const;

    // Shows a new picker in the sheet.
    Q_INVOKABLE void openPicker();
    // The sheet went away without a choice.
    Q_INVOKABLE void dismissPicker();
    Q_INVOKABLE void remove(const QString& identity);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void bundleIDsChanged();
    void isExpandedChanged();
    void showingAppPickerChanged();
    void addRequested(const QString& identity);
    void removeRequested(const QString& identity);

private:
    void add(const std::optional<QString>& identity);

    Texts m_texts;
    QStringList m_bundleIDs;
    QStringList m_rows;
    Options m_options;
    platform::DialogService& m_dialogs;
    InstalledApps::Environment m_environment;
    bool m_expanded;
    QPointer<AppPickerModel> m_picker;
};
