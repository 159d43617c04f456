#pragma once

#include "hub/OnboardingMode.h"

#include <QtCore/QUrl>
#include <functional>

class QQmlEngine;
class QQuickItem;

// The views of the feature hub and the onboarding wizard (QML module Quorvelle.Hub).
namespace HubViews {

// The address of the view `name` ("FeatureHubPage").
QUrl url(const QString& name);

// The wizard over the application's settings, feature runtime and permissions; `onFinish` runs when
// the user leaves its last page. Null (with a warning) when the view cannot be made.
QQuickItem* makeOnboardingView(QQmlEngine& engine, OnboardingMode mode, std::function<void()> onFinish);

} // namespace HubViews
