#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace platform {
class UserDefaults;
}

// The settings page's editor of the cleaning rules: one group per site (all sites first), each
// name switched on or off, the user's own names deleted, a group switched off at once, a name
// added to a group, a site added with its first name. Every edit reads the stored string it
// changes, edits the set and writes the string back in its canonical form; the groups always
// follow the three stored strings.
class URLCleanerRulesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
    // Per group: site, title, countText, enabledCount, canSwitchOff, expanded, draft, canAdd and
    // entries (name, isBuiltIn, isEnabled).
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(bool showingAddSite READ showingAddSite WRITE setShowingAddSite NOTIFY changed)
    Q_PROPERTY(QString siteDraft READ siteDraft WRITE setSiteDraft NOTIFY changed)
    Q_PROPERTY(QString siteParameterDraft READ siteParameterDraft WRITE setSiteParameterDraft NOTIFY changed)
    Q_PROPERTY(bool canAddSite READ canAddSite NOTIFY changed)

public:
    explicit URLCleanerRulesModel(QObject* parent = nullptr);
    explicit URLCleanerRulesModel(platform::UserDefaults& defaults, QObject* parent = nullptr);

    QVariantMap texts() const;
    QVariantList groups() const;
    bool showingAddSite() const { return m_showingAddSite; }
    void setShowingAddSite(bool showing);
    QString siteDraft() const { return m_siteDraft; }
    void setSiteDraft(const QString& text);
    QString siteParameterDraft() const { return m_siteParameterDraft; }
    void setSiteParameterDraft(const QString& text);
    bool canAddSite() const;

    Q_INVOKABLE void setNameEnabled(const QString& site, const QString& name, bool on);
    Q_INVOKABLE void deleteName(const QString& site, const QString& name);
    Q_INVOKABLE void switchOffGroup(const QString& site);
    Q_INVOKABLE void toggleExpanded(const QString& site);
    Q_INVOKABLE void setDraft(const QString& site, const QString& text);
    Q_INVOKABLE void addParameter(const QString& site);
    Q_INVOKABLE void addSite();

    // "1 parameter" or "%d parameters".
    static QString countText(int enabled);

Q_SIGNALS:
    void changed();

private:
    platform::UserDefaults& m_defaults;
    QHash<QString, QString> m_drafts;
    QSet<QString> m_expanded;
    bool m_showingAddSite = false;
    QString m_siteDraft;
    QString m_siteParameterDraft;
};
