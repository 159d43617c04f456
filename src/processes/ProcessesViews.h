#pragma once

#include <QtCore/QUrl>

// The views of the process killer and the port manager (QML module Quorvelle.Processes).
namespace ProcessesViews {

// The address of the view `name` ("KillProcessPage").
QUrl url(const QString& name);

} // namespace ProcessesViews
