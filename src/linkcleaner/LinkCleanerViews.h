#pragma once

#include <QtCore/QUrl>

// The views of the link cleaner (QML module Quorvelle.LinkCleaner): the panel page and the
// settings page.
namespace LinkCleanerViews {

// The address of the view `name` ("PanelURLCleanerView", "URLCleanerSettings").
QUrl url(const QString& name);

} // namespace LinkCleanerViews
