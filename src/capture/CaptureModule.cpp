#include "capture/CaptureModule.h"

#include "capture/CaptureSettingsPortability.h"

void CaptureModule::attach(AppLifecycle&) { CaptureSettingsPortability::registerRule(); }
