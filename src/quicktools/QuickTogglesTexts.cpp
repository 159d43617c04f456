#include "quicktools/QuickTogglesTexts.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"

QuickTogglesTexts::QuickTogglesTexts(QObject* parent) : QObject(parent) {
    connect(&L10n::shared(), &L10n::languageChanged, this, &QuickTogglesTexts::changed);
}

QString QuickTogglesTexts::title() const { return FeatureStrings::quickToggles(L10n::shared().language()).pageTitle; }

QString QuickTogglesTexts::cancel() const { return L10n::shared().s().uninstallerCancel; }
