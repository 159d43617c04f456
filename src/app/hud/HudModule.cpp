#include "app/hud/HudModule.h"

#include "app/hud/QuickToolHUD.h"

void HudModule::attach(AppLifecycle&) { QuickToolHUD::shared(); }
