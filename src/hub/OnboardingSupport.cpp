#include "hub/OnboardingSupport.h"

#include <QtCore/QCollator>
#include <algorithm>

namespace OnboardingSupport {

Selection initialSelection(bool hasOnboarded, qint64 storedStep, const std::function<bool(AppFeature)>& isAvailable) {
    if (hasOnboarded || storedStep >= 2) {
        Selection selection;
        for (AppFeature feature : allAppFeatures) {
            if (isAvailable(feature))
                selection.features.insert(feature);
        }
        return selection;
    }
    return choosing(FeaturePreset::essential);
}

int clampedIndex(qint64 index, int pageCount) {
    if (pageCount <= 0)
        return 0;
    return int(std::clamp<qint64>(index, 0, pageCount - 1));
}

bool isOutOfRange(qint64 index, int pageCount) { return index < 0 || index >= pageCount; }

Selection choosing(FeaturePreset preset) { return {FeaturePresetSupport::features(preset), preset}; }

Selection toggling(const Selection& selection, AppFeature feature) {
    Selection result{selection.features, std::nullopt};
    if (result.features.contains(feature)) {
        result.features.remove(feature);
        if (feature == AppFeature::notch) {
            for (AppFeature extension : dynamicIslandExtensions())
                result.features.remove(extension);
        }
    } else {
        for (AppFeature added : initialInstallGroup(feature))
            result.features.insert(added);
    }
    return result;
}

QList<AppPermission> permissionsToAsk(const QSet<AppFeature>& features) {
    QSet<AppPermission> wanted;
    for (AppFeature feature : features) {
        for (AppPermission permission : onboardingPermissions(feature))
            wanted.insert(permission);
    }
    QList<AppPermission> asked;
    for (AppPermission permission : {AppPermission::accessibility, AppPermission::screenRecording}) {
        if (wanted.contains(permission))
            asked.append(permission);
    }
    return asked;
}

QList<AppPermission> otherPermissions(const QList<AppPermission>& asked) {
    QList<AppPermission> others;
    for (AppPermission permission : allAppPermissions) {
        if (!asked.contains(permission))
            others.append(permission);
    }
    return others;
}

QString featureNames(AppPermission permission, const QSet<AppFeature>& features,
                     const std::function<QString(AppFeature)>& title, const QLocale& locale) {
    QStringList titles;
    // Catalogue order first, so titles that compare equal keep one order from run to run.
    for (AppFeature feature : allAppFeatures) {
        if (features.contains(feature) && onboardingPermissions(feature).contains(permission))
            titles.append(title(feature));
    }
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(titles.begin(), titles.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return titles.join(QStringLiteral(", "));
}

} // namespace OnboardingSupport
