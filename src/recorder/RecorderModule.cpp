#include "recorder/RecorderModule.h"

#include "recorder/RecorderSettingsPortability.h"

void RecorderModule::attach(AppLifecycle&) { RecorderSettingsPortability::registerRule(); }
