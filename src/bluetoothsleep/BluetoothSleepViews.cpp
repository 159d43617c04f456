#include "bluetoothsleep/BluetoothSleepViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows a Bluetooth-sleep view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_BluetoothSleepPlugin)

namespace BluetoothSleepViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.BluetoothSleep"), name); }

} // namespace BluetoothSleepViews
