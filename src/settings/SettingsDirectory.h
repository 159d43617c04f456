#pragma once

#include "core/localization/AppLanguage.h"
#include "input/SuperKeySource.h"
#include "settings/SettingsDirectoryItem.h"
#include "settings/SettingsSearchItem.h"
#include "settings/SettingsSidebarItem.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <functional>

struct Strings;

// The catalogue of the settings window: the 34 pages in six categories with their titles,
// symbols and keywords in one language, the search list built from it, and the sidebar. Each
// call builds afresh from the texts of `language`; callers keep the results while the language,
// the super-key source and the installed features stay the same.
namespace SettingsDirectory {

using IsAvailable = std::function<bool(AppFeature)>;

// The pages that exist only to host feature sections; the sidebar lists their features instead.
const QSet<SettingsPage>& toolOnlyPages();

// The six categories with their pages, every page once.
QList<SettingsDirectoryCategory> sections(const Strings& strings, AppLanguage language, SuperKeySource superKeySource);

// The page entries, the feature entries not folded into a page, the menu-bar entry and, on a
// machine with a keyboard light, the keyboard-brightness entry.
QList<SettingsSearchItem> searchItems(const Strings& strings, AppLanguage language, SuperKeySource superKeySource,
                                      bool keyboardLightIsSupported);

// The sidebar: Essentials (with the island), Utilities, Sound, Energy and display, then the
// other categories; sections without rows are left out.
QList<SettingsSidebarSection> sidebarSections(const Strings& strings, AppLanguage language,
                                              SuperKeySource superKeySource, const IsAvailable& isAvailable,
                                              bool keyboardLightIsSupported);
// The rows of every sidebar section, in order.
QList<SettingsSidebarItem> sidebarItems(const Strings& strings, AppLanguage language, SuperKeySource superKeySource,
                                        const IsAvailable& isAvailable, bool keyboardLightIsSupported);

// A feature's name in the sidebar and the search: clipboard history's own title, else the hub's.
QString featureTitle(AppFeature feature, const Strings& strings, AppLanguage language);
// A feature's symbol; the super key's is the chosen key's.
QString featureIcon(AppFeature feature, SuperKeySource superKeySource);

} // namespace SettingsDirectory
