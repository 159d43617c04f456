#pragma once

#include "core/features/FeatureSettingsReaders.h"

#include <QtCore/QString>
#include <functional>
#include <map>
#include <optional>

enum class AppFeature;

// What the catalogue asks the area that owns a feature about settings whose meaning only that area
// knows. Each question takes the stored value (or the stored settings) as the catalogue reads it; a
// missing answer means the catalogue's own default.
struct FeatureRules {
    // The feature's symbol when the catalogue gives none, from its symbol setting's stored text.
    std::function<QString(const std::optional<QString>& stored)> symbol;
    // Whether the part of the feature that its governing setting turns on is on, from that
    // setting's stored text.
    std::function<bool(const std::optional<QString>& stored)> partEnabled;
    // Whether the stored settings need Accessibility, and whether they listen to a mouse button or
    // the trackpad.
    std::function<bool(const FeatureSettingsReaders& readers)> needsAccessibility;
    std::function<bool(const FeatureSettingsReaders& readers)> listensToPointer;
    // Whether this machine has the hardware the feature drives.
    std::function<bool()> isHardwareSupported;
};

// The rules by feature, each provided by the area's module when it attaches.
class FeatureAreaRules {
public:
    static FeatureAreaRules& shared();

    // Replaces what the feature's area provided before.
    void provide(AppFeature feature, FeatureRules rules) { m_rules[feature] = std::move(rules); }
    void remove(AppFeature feature) { m_rules.erase(feature); }

    // Each answers `fallback` when the feature's area gave no answer.
    QString symbol(AppFeature feature, const std::optional<QString>& stored, const QString& fallback) const;
    bool partEnabled(AppFeature feature, const std::optional<QString>& stored, bool fallback) const;
    bool needsAccessibility(AppFeature feature, const FeatureSettingsReaders& readers, bool fallback) const;
    bool listensToPointer(AppFeature feature, const FeatureSettingsReaders& readers, bool fallback) const;
    bool isHardwareSupported(AppFeature feature, bool fallback) const;

private:
    const FeatureRules* find(AppFeature feature) const;

    std::map<AppFeature, FeatureRules> m_rules;
};
