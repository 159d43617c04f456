#pragma once

#include "panel/MenuPanelContent.h"
#include "panel/PanelSectionID.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace platform {
class UserDefaults;
}

// What the menu panel keeps in the settings: the order of its sections, the order of the items of
// each reorderable list, which sections are shown and which are collapsed. Every read reads the
// settings anew and cleans what it finds; every write goes to the settings at once.
namespace PanelLayout {

// The release whose launch last opened every collapsed section again.
inline const QString collapsedResetRelease = QStringLiteral("2.15.1");

// The stored section order, cleaned: unknown and repeated names dropped, and every missing
// section placed (the disks after the network, the controls after the utilities, the displays
// after keep awake when those are listed, else at the end). Always all twelve sections, once each.
QList<PanelSectionID> order(const platform::UserDefaults& defaults);
// Stores the list as it is, names joined by ",".
void setOrder(platform::UserDefaults& defaults, const QList<PanelSectionID>& sections);

// The item order stored under `key`, cleaned against the list's default order: unknown and
// repeated names dropped, missing ones appended in default order.
QStringList itemOrder(const platform::UserDefaults& defaults, const QString& key, const QStringList& defaultOrder);
void setItemOrder(platform::UserDefaults& defaults, const QString& key, const QStringList& items);
// The next read gives the default order.
void resetItemOrder(platform::UserDefaults& defaults, const QString& key);

// The stored visibility when it is a Bool; shown otherwise. By key for the rows inside a section.
bool isShown(const platform::UserDefaults& defaults, PanelSectionID section);
bool isShown(const platform::UserDefaults& defaults, const QString& visibilityKey);
void setShown(platform::UserDefaults& defaults, bool shown, PanelSectionID section);
// Available, shown, and for the displays also with brightness control switched on.
bool isVisibleInPanel(const platform::UserDefaults& defaults, PanelSectionID section,
                      const MenuPanelContent& content = MenuPanelContent::shared());
// Whether the section can be in the panel at all: its feature is installed and its view is built
// with something in it.
bool isOffered(const platform::UserDefaults& defaults, PanelSectionID section,
               const MenuPanelContent& content = MenuPanelContent::shared());

bool isCollapsed(const platform::UserDefaults& defaults, PanelSectionID section);
// Stores the collapsed names sorted and joined by "," (the empty text when none is collapsed).
void setCollapsed(platform::UserDefaults& defaults, bool collapsed, PanelSectionID section);
// Opens every section once per release: clears the collapsed names unless `release` is the one
// stored by the last reset.
void resetCollapsedSectionsOnce(platform::UserDefaults& defaults, const QString& release);

} // namespace PanelLayout
