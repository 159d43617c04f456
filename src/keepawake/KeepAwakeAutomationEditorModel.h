#pragma once

#include "app/apppicker/AppBundleListModel.h"

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

class KeepAwakeManager;
namespace platform {
class DialogService;
class UserDefaults;
} // namespace platform

// The automation editor: three condition tiles (an external display, power, chosen running
// apps), the any/all choice while two or more are on, and the list of watched apps while the
// apps condition is on. Every change goes to the settings at once and is reported to the
// manager; the editor keeps no copy and has nothing to save.
class KeepAwakeAutomationEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY changed)
    // {symbol, title, selected} per tile, in order.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(bool showsMatchChoice READ showsMatchChoice NOTIFY changed)
    Q_PROPERTY(bool requireAll READ requireAll WRITE setRequireAll NOTIFY changed)
    Q_PROPERTY(QStringList matchTitles READ matchTitles NOTIFY changed)
    Q_PROPERTY(bool showsAppList READ showsAppList NOTIFY changed)
    Q_PROPERTY(AppBundleListModel* appList READ appList NOTIFY appListChanged)

public:
    explicit KeepAwakeAutomationEditorModel(QObject* parent = nullptr);
    KeepAwakeAutomationEditorModel(KeepAwakeManager& manager, platform::UserDefaults& defaults,
                                   platform::DialogService& dialogs, QObject* parent = nullptr);
    ~KeepAwakeAutomationEditorModel() override;

    bool compact() const { return m_compact; }
    void setCompact(bool compact);
    QVariantList tiles() const;
    bool showsMatchChoice() const;
    bool requireAll() const;
    void setRequireAll(bool requireAll);
    QStringList matchTitles() const;
    bool showsAppList() const;
    AppBundleListModel* appList();

    Q_INVOKABLE void toggleTile(int index);
    void addApp(const QString& identity);
    void removeApp(const QString& identity);

Q_SIGNALS:
    void changed();
    void appListChanged();

private:
    void writeApps(const QStringList& identities);

    KeepAwakeManager& m_manager;
    platform::UserDefaults& m_defaults;
    platform::DialogService& m_dialogs;
    AppBundleListModel* m_appList = nullptr;
    bool m_compact = false;
};
