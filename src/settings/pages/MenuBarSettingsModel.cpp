#include "settings/pages/MenuBarSettingsModel.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "settings/pages/SettingsPagesActions.h"

MenuBarSettingsModel::MenuBarSettingsModel(QObject* parent)
    : MenuBarSettingsModel(
          L10n::shared(),
          [] {
              if (SettingsPagesActions::shared().reshowStatusItem)
                  SettingsPagesActions::shared().reshowStatusItem();
          },
          parent) {}

MenuBarSettingsModel::MenuBarSettingsModel(L10n& l10n, std::function<void()> reshowStatusItem, QObject* parent)
    : QObject(parent), m_l10n(l10n), m_reshowStatusItem(std::move(reshowStatusItem)) {
    connect(&l10n, &L10n::languageChanged, this, &MenuBarSettingsModel::textsChanged);
}

QString MenuBarSettingsModel::intro() const { return FeatureStrings::generalSettings(m_l10n.language()).panelIntro; }
QString MenuBarSettingsModel::iconMissingTitle() const {
    return FeatureStrings::generalSettings(m_l10n.language()).iconMissingTitle;
}
QString MenuBarSettingsModel::iconMissingCaption() const {
    return FeatureStrings::generalSettings(m_l10n.language()).iconMissingCaption;
}
QString MenuBarSettingsModel::showIconTitle() const { return m_l10n.s().showMenuBarIcon; }

void MenuBarSettingsModel::showIcon() {
    if (m_reshowStatusItem)
        m_reshowStatusItem();
}
