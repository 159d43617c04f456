#pragma once

#include <QtCore/QUrl>

class QQmlEngine;

// The views of this area (module Quorvelle.System): the app list and the app picker.
namespace SystemViews {

// Sets up an engine to show them: the module's import path and the app picture source.
void prepare(QQmlEngine& engine);
// The address of a view ("AppPickerView").
QUrl viewUrl(const QString& name);

} // namespace SystemViews
