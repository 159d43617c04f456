#pragma once

#include "core/features/AppFeature.h"
#include "core/features/FeatureGroup.h"
#include "shortcuts/GlobalShortcutRole.h"
#include "shortcuts/ShortcutPreferenceRowModel.h"
#include "shortcuts/ShortcutsPageProviders.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>
#include <map>

class FeatureRuntime;
class L10n;
class SettingsRouter;
class ShortcutEntryModel;

// The Shortcuts settings page: every global shortcut of the installed features, grouped like the
// feature hub and inside a group by feature. A feature with one shortcut has a single row, one
// with more a collapsible entry; the capture tools share the screen-capture entry, the keyboard
// light's shortcuts are listed with mouse and keyboard, the displays' with energy and display,
// and the window layout's entry holds its actions' rows before its own roles.
//
// The page stores nothing but the keyboard-brightness switch; each row stores its own shortcut and
// the page then re-syncs that role's features. Rows and entries keep their state while the page
// lives; it follows the language, the installed features, the settings and the router.
class ShortcutsSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString caption READ caption NOTIFY textsChanged)
    // The listed groups in order: {title, group, entries: [ShortcutEntryModel]}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    // The command bar's per-app shortcuts: the button and its caption, and the sheet.
    Q_PROPERTY(bool showsAppShortcutsButton READ showsAppShortcutsButton NOTIFY sectionsChanged)
    Q_PROPERTY(QString appShortcutsTitle READ appShortcutsTitle NOTIFY textsChanged)
    Q_PROPERTY(QString appShortcutsCaption READ appShortcutsCaption NOTIFY textsChanged)
    Q_PROPERTY(QUrl appShortcutsView READ appShortcutsView NOTIFY sectionsChanged)
    Q_PROPERTY(bool showsAppShortcuts READ showsAppShortcuts WRITE setShowsAppShortcuts NOTIFY showsAppShortcutsChanged)

public:
    struct Services {
        platform::UserDefaults& defaults;
        FeatureRuntime& features;
        L10n& l10n;
        SettingsRouter& router;
        ShortcutPreferenceRowModel::Services rows;
        ShortcutsPageProviders& providers;
    };

    // Over the application's shared services.
    explicit ShortcutsSettingsModel(QObject* parent = nullptr);
    ShortcutsSettingsModel(Services services, QObject* parent = nullptr);
    ~ShortcutsSettingsModel() override;

    QString caption() const;
    QVariantList sections() const { return m_sections; }
    bool showsAppShortcutsButton() const;
    QString appShortcutsTitle() const;
    QString appShortcutsCaption() const;
    QUrl appShortcutsView() const;
    bool showsAppShortcuts() const { return m_showsAppShortcuts; }
    void setShowsAppShortcuts(bool shows);

    // The installed roles, without the keyboard light's where the machine has none.
    QList<GlobalShortcutRole> availableRoles() const;
    // The entries of each listed group, in order.
    QList<std::pair<FeatureGroup, QList<ShortcutEntryModel*>>> groups() const { return m_groups; }
    ShortcutEntryModel* entry(FeatureGroup group, AppFeature feature) const;
    ShortcutPreferenceRowModel* row(GlobalShortcutRole role) const;
    bool isExpanded(FeatureGroup group, AppFeature feature) const;
    void setExpanded(FeatureGroup group, AppFeature feature, bool expanded);
    bool keyboardBrightnessShortcutsEnabled() const;
    void setKeyboardBrightnessShortcutsEnabled(bool enabled);

    // Builds the page again from the settings as they are.
    void refresh();

Q_SIGNALS:
    void textsChanged();
    void sectionsChanged();
    void showsAppShortcutsChanged();

private:
    QList<AppFeature> featuresOf(FeatureGroup group, const QList<GlobalShortcutRole>& roles) const;
    ShortcutEntryModel* featureEntry(AppFeature feature, FeatureGroup group, const QList<GlobalShortcutRole>& roles);
    ShortcutEntryModel* captureEntry(const QList<GlobalShortcutRole>& roles);
    ShortcutEntryModel* entryFor(FeatureGroup group, AppFeature feature);
    ShortcutPreferenceRowModel* roleRow(GlobalShortcutRole role, bool showsFeatureContext, bool reservesClearButtonSpace);
    bool roleIsActive(GlobalShortcutRole role) const;
    // The feature's area says the system refused the hot keys of the entry's switch of this kind.
    bool registrationFailed(AppFeature feature, const QString& switchKind) const;
    bool featureHasActiveShortcut(AppFeature feature, const QList<GlobalShortcutRole>& roles) const;
    bool windowLayoutIsAvailable() const;
    void revealKeyboardBrightnessShortcuts();

    Services m_services;
    QHash<FeatureGroup, QSet<AppFeature>> m_expanded;
    bool m_showsAppShortcuts = false;
    std::map<QString, ShortcutEntryModel*> m_entries;
    std::map<int, ShortcutPreferenceRowModel*> m_rows;
    QList<std::pair<FeatureGroup, QList<ShortcutEntryModel*>>> m_groups;
    QVariantList m_sections;
};
