#pragma once

#include <QtCore/QUrl>

// The views of Bluetooth off during sleep (QML module Quorvelle.BluetoothSleep): the Energy page's
// section.
namespace BluetoothSleepViews {

// The address of the view `name` ("BluetoothSleepSettingsSection").
QUrl url(const QString& name);

} // namespace BluetoothSleepViews
