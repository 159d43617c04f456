#include "core/localization/ConnectedDevicesFeatureStrings.h"

#include "core/localization/TextFormat.h"

#include <QtCore/QLocale>

QString ConnectedDevicesFeatureStrings::formattedCount(qint64 count) const {
    if (count == 1)
        return oneConnected;
    return TextFormat::fill(devicesConnectedFormat, {count}, QLocale::c());
}
