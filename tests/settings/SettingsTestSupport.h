#pragma once

#include "settings/FeatureSettingsDestination.h"
#include "settings/SettingsContentRegistry.h"
#include "settings/SettingsItemID.h"

#include <QtCore/QSet>
#include <ostream>

inline void PrintTo(const FeatureSettingsDestination& d, std::ostream* out) {
    *out << rawValue(d.page).toStdString();
    if (d.sectionAnchor)
        *out << "#" << rawValue(*d.sectionAnchor).toStdString();
}

inline void PrintTo(const SettingsItemID& id, std::ostream* out) { *out << id.key().toStdString(); }
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) { *out << '[' << list.join(", ").toStdString() << ']'; }

// A view for every page and section, as when every feature area is built.
inline void registerEveryView(SettingsContentRegistry& registry) {
    for (SettingsPage page : allSettingsPages)
        registry.registerPage(page, QUrl(QStringLiteral("qrc:/") + rawValue(page) + QStringLiteral(".qml")));
    for (SettingsSectionAnchor anchor : allSettingsSectionAnchors)
        registry.registerSection(anchor, QUrl(QStringLiteral("qrc:/") + rawValue(anchor) + QStringLiteral(".qml")));
}

// Short names for the places tests visit.
inline FeatureSettingsDestination at(SettingsPage page) { return {page, std::nullopt}; }
inline FeatureSettingsDestination at(SettingsPage page, SettingsSectionAnchor anchor) { return {page, anchor}; }

// An installed set, as the availability test the settings code takes.
struct Installed {
    QSet<AppFeature> features;
    bool operator()(AppFeature feature) const { return features.contains(feature); }
    static Installed all() {
        Installed everything;
        for (AppFeature feature : allAppFeatures)
            everything.features.insert(feature);
        return everything;
    }
    Installed without(std::initializer_list<AppFeature> removed) const {
        Installed fewer = *this;
        for (AppFeature feature : removed)
            fewer.features.remove(feature);
        return fewer;
    }
};
