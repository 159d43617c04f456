#include "core/localization/MouseButtonFeatureStrings.h"

#include "core/localization/TextFormat.h"

#include <QtCore/QLocale>

QString MouseButtonFeatureStrings::buttonName(int inputNumber) const {
    switch (inputNumber) {
    case 3: return backButtonName;
    case 4: return forwardButtonName;
    case -2: return sideWheelLeftName;
    case -1: return sideWheelRightName;
    default: return TextFormat::fill(otherButtonFormat, {qint64(inputNumber) + 1}, QLocale::c());
    }
}
