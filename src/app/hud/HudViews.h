#pragma once

#include <QtCore/QUrl>

// The views of the HUD and the floating alerts (QML module Quorvelle.Hud).
namespace HudViews {

// The address of the view `name` ("QuickToolToast").
QUrl url(const QString& name);

} // namespace HudViews
