#include "panel/PanelTexts.h"

#include "core/localization/L10n.h"
#include "core/localization/Strings.h"

PanelTexts::PanelTexts(QObject* parent) : QObject(parent) {
    connect(&L10n::shared(), &L10n::languageChanged, this, &PanelTexts::changed);
}

QString PanelTexts::dragHint() const { return L10n::shared().s().monitorOrderHint; }
QString PanelTexts::hideItem() const { return L10n::shared().s().panelHideItem; }
QString PanelTexts::showItem() const { return L10n::shared().s().panelShowItem; }
QString PanelTexts::hiddenItem() const { return L10n::shared().s().panelHiddenItem; }
