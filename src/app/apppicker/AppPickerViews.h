#pragma once

#include <QtCore/QUrl>

class QQmlEngine;

// The views of the app picker (module Quorvelle.AppPicker): the app list and the picker.
namespace AppPickerViews {

// Sets up an engine to show them: the module's import path and the app picture source.
void prepare(QQmlEngine& engine);
// The address of a view ("AppPickerView").
QUrl viewUrl(const QString& name);

} // namespace AppPickerViews
