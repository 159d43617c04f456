#pragma once

#include "platform/ui/DialogService.h"
#include "processes/PortManagerEntry.h"

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class PortManagerService;

// The port manager's two pages: the settings page, and the compact page inside the menu panel
// (`inPanel`). Both list the same rows with the same filter; ending a port's owner is confirmed in
// a dialog on the settings page and inside the popover on the panel page. Main thread.
class PortManagerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool inPanel READ inPanel WRITE setInPanel NOTIFY changed)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "n open", counting the listed rows.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // "list", "failed" (nothing to show but the failure), "empty" or "loading".
    Q_PROPERTY(QString contentState READ contentState NOTIFY changed)
    Q_PROPERTY(bool refreshFailed READ refreshFailed NOTIFY changed)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // Whether some listed port has no visible owner, so the page explains why.
    Q_PROPERTY(bool showsUnownedNote READ showsUnownedNote NOTIFY changed)
    // The confirmation waiting inside the panel page.
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY changed)
    Q_PROPERTY(QVariantMap pending READ pendingTexts NOTIFY changed)

public:
    using Confirm = std::function<bool(const platform::DialogService::Confirmation&)>;

    explicit PortManagerViewModel(QObject* parent = nullptr);
    PortManagerViewModel(PortManagerService& service, Confirm confirm, std::function<void()> openSettings,
                         QObject* parent = nullptr);

    bool inPanel() const { return m_inPanel; }
    void setInPanel(bool inPanel);
    QVariantMap texts() const;
    QVariantList rows() const;
    QString countText() const;
    QString contentState() const;
    bool refreshFailed() const;
    bool isRefreshing() const;
    QString query() const;
    void setQuery(const QString& query);
    bool showsUnownedNote() const;
    bool hasPending() const { return m_pending.has_value(); }
    QVariantMap pendingTexts() const;

    // Whether a row can be ended: the killer is installed, the owner is known and verified, and
    // it is no protected process.
    bool canTerminate(const PortManagerEntry& entry) const;
    static platform::DialogService::Confirmation confirmation(const PortManagerEntry& entry, bool force);

    // The page appeared: read the ports again.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void requestTerminate(const QString& id, bool force);
    Q_INVOKABLE void confirmPending();
    Q_INVOKABLE void cancelPending();
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void changed();
    void textsChanged();

private:
    std::optional<PortManagerEntry> listed(const QString& id) const;

    PortManagerService& m_service;
    Confirm m_confirm;
    std::function<void()> m_openSettings;
    bool m_inPanel = false;
    std::optional<PortManagerEntry> m_pending;
    bool m_force = false;
};
