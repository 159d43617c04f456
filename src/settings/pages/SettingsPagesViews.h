#pragma once

#include "settings/feedback/FeedbackKind.h"

#include <QtCore/QUrl>
#include <functional>

class QQmlEngine;
class QQuickItem;

// The views of the application's own settings pages and of the feedback window (QML module
// Quorvelle.SettingsPages).
namespace SettingsPagesViews {

// The address of the view `name` ("GeneralSettingsPage").
QUrl url(const QString& name);

// A fresh feedback form with `kind` chosen, over the application's feedback service; its Done
// buttons call `onClose`. Null (with a warning) when the view cannot be made.
QQuickItem* makeFeedbackView(QQmlEngine& engine, FeedbackKind kind, std::function<void()> onClose);

// The feedback window's title in the current language.
QString feedbackWindowTitle();

} // namespace SettingsPagesViews
