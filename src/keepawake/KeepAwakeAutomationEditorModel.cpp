#include "keepawake/KeepAwakeAutomationEditorModel.h"

#include "app/apppicker/AppBundleListModel.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeManager.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"

namespace {
struct Tile {
    const QString& key;
    const char* symbol;
};
const Tile& tile(int index) {
    static const Tile tiles[] = {
        {DefaultsKey::keepAwakeExternalDisplay, "display"},
        {DefaultsKey::keepAwakeConnectedToPower, "powerplug.fill"},
        {DefaultsKey::keepAwakeRunningApps, "app.fill"},
    };
    return tiles[index];
}
constexpr int tileCount = 3;

const KeepAwakeAutomationStrings& strings() { return FeatureStrings::keepAwakeAutomation(L10n::shared().language()); }
} // namespace

KeepAwakeAutomationEditorModel::KeepAwakeAutomationEditorModel(QObject* parent)
    : KeepAwakeAutomationEditorModel(KeepAwakeManager::shared(), platform::Platform::shared().userDefaults(),
                                     platform::Platform::shared().dialogs(), parent) {}

KeepAwakeAutomationEditorModel::KeepAwakeAutomationEditorModel(KeepAwakeManager& manager, platform::UserDefaults& defaults,
                                                               platform::DialogService& dialogs, QObject* parent)
    : QObject(parent), m_manager(manager), m_defaults(defaults), m_dialogs(dialogs) {
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, &KeepAwakeAutomationEditorModel::changed);
    connect(&L10n::shared(), &L10n::languageChanged, this, [this] {
        // The list's texts are fixed when it is made: a new one in the new language.
        delete m_appList;
        m_appList = nullptr;
        Q_EMIT appListChanged();
        Q_EMIT changed();
    });
    connect(&m_manager, &KeepAwakeManager::runningAppBundleIDsChanged, this, [this] {
        if (m_appList)
            m_appList->setBundleIDs(m_manager.runningAppBundleIDs());
    });
}

KeepAwakeAutomationEditorModel::~KeepAwakeAutomationEditorModel() = default;

void KeepAwakeAutomationEditorModel::setCompact(bool compact) {
    if (compact == m_compact)
        return;
    m_compact = compact;
    Q_EMIT changed();
}

QVariantList KeepAwakeAutomationEditorModel::tiles() const {
    const KeepAwakeAutomationStrings& s = strings();
    const QString titles[] = {s.externalDisplayToggle, s.powerToggle, s.runningAppsToggle};
    QVariantList list;
    for (int i = 0; i < tileCount; ++i)
        list << QVariantMap{{QStringLiteral("symbol"), QLatin1String(tile(i).symbol)},
                            {QStringLiteral("title"), titles[i]},
                            {QStringLiteral("selected"), m_defaults.boolValue(tile(i).key)}};
    return list;
}

bool KeepAwakeAutomationEditorModel::showsMatchChoice() const {
    // Counted over the three switches alone: the apps switch counts with no app listed.
    int on = 0;
    for (int i = 0; i < tileCount; ++i)
        on += m_defaults.boolValue(tile(i).key) ? 1 : 0;
    return on >= 2;
}

bool KeepAwakeAutomationEditorModel::requireAll() const { return m_defaults.boolValue(DefaultsKey::keepAwakeAutomationRequireAll); }

void KeepAwakeAutomationEditorModel::setRequireAll(bool requireAll) {
    if (requireAll == this->requireAll())
        return;
    m_defaults.setValue(DefaultsKey::keepAwakeAutomationRequireAll, requireAll);
    m_manager.automationPreferencesDidChange();
}

QStringList KeepAwakeAutomationEditorModel::matchTitles() const { return {strings().matchAny, strings().matchAll}; }

bool KeepAwakeAutomationEditorModel::showsAppList() const { return m_defaults.boolValue(DefaultsKey::keepAwakeRunningApps); }

AppBundleListModel* KeepAwakeAutomationEditorModel::appList() {
    if (!m_appList) {
        const KeepAwakeAutomationStrings& s = strings();
        m_appList = new AppBundleListModel({s.runningAppsListTitle, s.runningAppsListCaption, s.runningAppsAddButton,
                                            s.runningAppsRemoveButton},
                                           m_manager.runningAppBundleIDs(), AppBundleListModel::Options{false, false}, m_dialogs,
                                           InstalledApps::Environment::current(), this);
        connect(m_appList, &AppBundleListModel::addRequested, this, &KeepAwakeAutomationEditorModel::addApp);
        connect(m_appList, &AppBundleListModel::removeRequested, this, &KeepAwakeAutomationEditorModel::removeApp);
    }
    return m_appList;
}

void KeepAwakeAutomationEditorModel::toggleTile(int index) {
    if (index < 0 || index >= tileCount)
        return;
    m_defaults.setValue(tile(index).key, !m_defaults.boolValue(tile(index).key));
    m_manager.automationPreferencesDidChange();
}

void KeepAwakeAutomationEditorModel::writeApps(const QStringList& identities) {
    m_defaults.setValue(DefaultsKey::keepAwakeRunningAppBundleIDs, Defaults::sanitizedBundleIdentifierList(identities));
    m_manager.automationPreferencesDidChange();
}

void KeepAwakeAutomationEditorModel::addApp(const QString& identity) { writeApps(m_manager.runningAppBundleIDs() << identity); }

void KeepAwakeAutomationEditorModel::removeApp(const QString& identity) {
    QStringList rest = m_manager.runningAppBundleIDs();
    rest.removeAll(identity);
    writeApps(rest);
}
