#include "settings/SettingsBlocks.h"

#include "core/localization/L10n.h"
#include "settings/SettingsRowLayoutSupport.h"

SettingsBlocks::SettingsBlocks(QObject* parent) : QObject(parent) {
    connect(&L10n::shared(), &L10n::languageChanged, this, &SettingsBlocks::textsChanged);
}

double SettingsBlocks::textInset() const { return SettingsRowLayoutSupport::textInset; }
QString SettingsBlocks::disclosureExpanded() const { return L10n::shared().s().disclosureExpanded; }
QString SettingsBlocks::disclosureCollapsed() const { return L10n::shared().s().disclosureCollapsed; }

int SettingsBlocks::choiceLayout(double available, double titleWidth, double segmentedWidth) const {
    return int(SettingsRowLayoutSupport::choiceRowLayout(available, titleWidth, segmentedWidth));
}

int SettingsBlocks::menuLayout(double available, double titleWidth, double menuWidth) const {
    return int(SettingsRowLayoutSupport::menuRowLayout(available, titleWidth, menuWidth));
}
