#pragma once

#include "core/features/AppFeature.h"
#include "core/features/FeaturePreset.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <functional>
#include <optional>

// The decisions of the first-run wizard: what it starts with, where it resumes, how the feature
// choice changes, and which permissions the chosen features ask for.
namespace OnboardingSupport {

// The features chosen for installation and the bundle whose card is highlighted (none once the
// user edits the set by hand).
struct Selection {
    QSet<AppFeature> features;
    std::optional<FeaturePreset> preset;

    bool operator==(const Selection&) const = default;
};

// A user who finished onboarding, or who already left the feature choice in an earlier run, starts
// from what is installed; a new user from the essentials.
Selection initialSelection(bool hasOnboarded, qint64 storedStep, const std::function<bool(AppFeature)>& isAvailable);

// The stored page index as the wizard shows it: below 0 the first page, beyond the last the last.
int clampedIndex(qint64 index, int pageCount);
// Whether a stored page index lies outside the pages (the wizard starts over then).
bool isOutOfRange(qint64 index, int pageCount);

// A bundle replaces the selection; it never adds to it.
Selection choosing(FeaturePreset preset);
// A feature card pressed: removing the island removes its extensions, adding the island adds them
// too; either way the bundle highlight goes.
Selection toggling(const Selection& selection, AppFeature feature);

// Of accessibility and screen recording, in that order, those a chosen feature asks for.
QList<AppPermission> permissionsToAsk(const QSet<AppFeature>& features);
// Every other permission, in case order.
QList<AppPermission> otherPermissions(const QList<AppPermission>& asked);
// The titles of the chosen features that ask for `permission`, sorted as a file browser sorts
// names (case-insensitive, numbers by value) and joined with ", ".
QString featureNames(AppPermission permission, const QSet<AppFeature>& features,
                     const std::function<QString(AppFeature)>& title, const QLocale& locale);

} // namespace OnboardingSupport
