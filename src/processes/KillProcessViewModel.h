#pragma once

#include "core/settings/SettingsBinding.h"
#include "platform/ui/DialogService.h"
#include "processes/KillProcessEntry.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <variant>

class KillProcessService;

// The process killer's settings page: its two options, the filter, the sortable process table and
// each row's actions. Ending anything is confirmed first in one dialog; while the page is shown in
// an active window it reads the list every 3 seconds. Main thread.
class KillProcessViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // "Processes: n", counting the listed rows.
    Q_PROPERTY(QString countText READ countText NOTIFY rowsChanged)
    // "list", "empty" or "loading".
    Q_PROPERTY(QString contentState READ contentState NOTIFY rowsChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY rowsChanged)
    // "cpu", "memory", "name" or "pid".
    Q_PROPERTY(QString sortBy READ sortBy NOTIFY rowsChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY rowsChanged)
    Q_PROPERTY(bool groupRelated READ groupRelated WRITE setGroupRelated NOTIFY rowsChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY rowsChanged)
    // The command-bar option, bound by key.
    Q_PROPERTY(SettingsBinding* settings READ settings CONSTANT)
    // Set by the page: whether it is on screen, and whether its window is active.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool windowActive READ windowActive WRITE setWindowActive NOTIFY shownChanged)

public:
    enum class ActionKind { kill, killAll, killTree };
    struct PendingAction {
        ActionKind kind = ActionKind::kill;
        KillProcessEntry entry;
        QString name;
        bool force = false;
    };
    using Confirm = std::function<bool(const platform::DialogService::Confirmation&)>;
    using Copy = std::function<void(const QString& text)>;

    static constexpr int refreshIntervalMs = 3000;

    explicit KillProcessViewModel(QObject* parent = nullptr);
    KillProcessViewModel(KillProcessService& service, platform::UserDefaults& defaults, Confirm confirm, Copy copy,
                         QObject* parent = nullptr);

    QVariantMap texts() const;
    QVariantList rows() const;
    QString countText() const;
    QString contentState() const;
    QString query() const;
    void setQuery(const QString& query);
    QString sortBy() const;
    bool sortAscending() const;
    bool groupRelated() const;
    void setGroupRelated(bool on);
    bool isRefreshing() const;
    SettingsBinding* settings() const { return m_settings; }
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    bool windowActive() const { return m_windowActive; }
    void setWindowActive(bool active);
    bool timerRunning() const { return m_timer.isActive(); }

    void classBegin() override;
    void componentComplete() override {}

    Q_INVOKABLE void toggleSort(const QString& column);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void requestKill(int pid, bool force);
    Q_INVOKABLE void requestKillAll(int pid);
    Q_INVOKABLE void requestKillTree(int pid);
    Q_INVOKABLE void restart(int pid);
    Q_INVOKABLE void copyPID(int pid);
    Q_INVOKABLE void copyPath(int pid);

    // The confirmation of an action: its title, message and confirm button.
    static platform::DialogService::Confirmation confirmation(const PendingAction& action);
    const std::optional<PendingAction>& pendingAction() const { return m_pending; }

Q_SIGNALS:
    void textsChanged();
    void rowsChanged();
    void shownChanged();

private:
    std::optional<KillProcessEntry> listed(int pid) const;
    void ask(PendingAction action);
    void updateTimer();

    KillProcessService& m_service;
    SettingsBinding* m_settings;
    Confirm m_confirm;
    Copy m_copy;
    QTimer m_timer;
    bool m_shown = false;
    bool m_windowActive = true;
    std::optional<PendingAction> m_pending;
};
