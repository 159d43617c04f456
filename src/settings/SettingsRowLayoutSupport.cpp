#include "settings/SettingsRowLayoutSupport.h"

namespace SettingsRowLayoutSupport {

double besideWidth(double titleWidth, double controlWidth) {
    return textInset + titleWidth + minimumSpacer + controlWidth;
}

ChoiceRowLayout choiceRowLayout(double available, double titleWidth, double segmentedWidth) {
    if (besideWidth(titleWidth, segmentedWidth) <= available)
        return ChoiceRowLayout::segmentedBeside;
    if (textInset + segmentedWidth <= available)
        return ChoiceRowLayout::segmentedBelow;
    return ChoiceRowLayout::menuBelow;
}

MenuRowLayout menuRowLayout(double available, double titleWidth, double menuWidth) {
    if (besideWidth(titleWidth, menuWidth) <= available)
        return MenuRowLayout::menuBeside;
    if (textInset + menuWidth <= available)
        return MenuRowLayout::menuBelowIndented;
    return MenuRowLayout::menuBelow;
}

} // namespace SettingsRowLayoutSupport
