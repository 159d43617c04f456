#include "panel/PanelLayout.h"

#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QSet>

namespace {

const QString separator = QStringLiteral(",");

QStringList pieces(const QString& stored) { return stored.split(separator, Qt::SkipEmptyParts); }

QSet<QString> collapsedSet(const platform::UserDefaults& defaults) {
    const QStringList names = pieces(defaults.stringValue(DefaultsKey::panelCollapsedSections).value_or(QString()));
    return QSet<QString>(names.begin(), names.end());
}

// Where a section missing from a stored order goes: right after its neighbour when the order
// lists that, else at the end.
std::optional<PanelSectionID> placedAfter(PanelSectionID section) {
    switch (section) {
    case PanelSectionID::disk:
        return PanelSectionID::network;
    case PanelSectionID::controls:
        return PanelSectionID::utilities;
    case PanelSectionID::brightness:
        return PanelSectionID::keepAwake;
    default:
        return std::nullopt;
    }
}

} // namespace

namespace PanelLayout {

QList<PanelSectionID> order(const platform::UserDefaults& defaults) {
    QList<PanelSectionID> working;
    for (const QString& piece : pieces(defaults.stringValue(DefaultsKey::panelSectionOrder).value_or(QString()))) {
        const std::optional<PanelSectionID> section = panelSectionFromRaw(piece);
        if (section && !working.contains(*section))
            working.append(*section);
    }
    for (PanelSectionID section : allPanelSections) {
        if (working.contains(section))
            continue;
        const std::optional<PanelSectionID> neighbour = placedAfter(section);
        const qsizetype at = neighbour ? working.indexOf(*neighbour) : -1;
        if (at >= 0)
            working.insert(at + 1, section);
        else
            working.append(section);
    }
    return working;
}

void setOrder(platform::UserDefaults& defaults, const QList<PanelSectionID>& sections) {
    QStringList names;
    for (PanelSectionID section : sections)
        names.append(rawValue(section));
    defaults.setValue(DefaultsKey::panelSectionOrder, names.join(separator));
}

QStringList itemOrder(const platform::UserDefaults& defaults, const QString& key, const QStringList& defaultOrder) {
    return Defaults::sanitizedPanelItemOrder(defaults.stringValue(key).value_or(QString()), defaultOrder);
}

void setItemOrder(platform::UserDefaults& defaults, const QString& key, const QStringList& items) {
    defaults.setValue(key, items.join(separator));
}

void resetItemOrder(platform::UserDefaults& defaults, const QString& key) { defaults.removeValue(key); }

bool isShown(const platform::UserDefaults& defaults, PanelSectionID section) {
    return isShown(defaults, visibilityKey(section));
}

bool isShown(const platform::UserDefaults& defaults, const QString& visibilityKey) {
    const QVariant stored = defaults.object(visibilityKey);
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : true;
}

void setShown(platform::UserDefaults& defaults, bool shown, PanelSectionID section) {
    defaults.setValue(visibilityKey(section), shown);
}

bool isOffered(const platform::UserDefaults& defaults, PanelSectionID section, const MenuPanelContent& content) {
    return isAvailable(section, defaults) && content.isBuilt(section);
}

bool isVisibleInPanel(const platform::UserDefaults& defaults, PanelSectionID section, const MenuPanelContent& content) {
    if (!isOffered(defaults, section, content) || !isShown(defaults, section))
        return false;
    return section != PanelSectionID::brightness || defaults.boolValue(DefaultsKey::brightnessControlEnabled);
}

bool isCollapsed(const platform::UserDefaults& defaults, PanelSectionID section) {
    return collapsedSet(defaults).contains(rawValue(section));
}

void setCollapsed(platform::UserDefaults& defaults, bool collapsed, PanelSectionID section) {
    QSet<QString> names = collapsedSet(defaults);
    if (collapsed)
        names.insert(rawValue(section));
    else
        names.remove(rawValue(section));
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    defaults.setValue(DefaultsKey::panelCollapsedSections, sorted.join(separator));
}

void resetCollapsedSectionsOnce(platform::UserDefaults& defaults, const QString& release) {
    if (defaults.stringValue(DefaultsKey::panelCollapsedResetVersion) == release)
        return;
    defaults.applyChanges({{DefaultsKey::panelCollapsedResetVersion, release}}, {DefaultsKey::panelCollapsedSections});
}

} // namespace PanelLayout
