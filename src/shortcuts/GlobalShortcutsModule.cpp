#include "shortcuts/GlobalShortcutsModule.h"

#include "core/features/AppLifecycle.h"
#include "core/features/FeatureRuntime.h"
#include "platform/Platform.h"
#include "shortcuts/KeyboardLayoutLabels.h"
#include "shortcuts/ShortcutCapture.h"
#include "shortcuts/SystemShortcutTakeover.h"

void GlobalShortcutsModule::attach(AppLifecycle& lifecycle) {
    lifecycle.at(LaunchStep::observeKeyboardLayout, [] {
        KeyboardLayoutLabels::shared().startObserving(platform::Platform::shared().keyboardLayout());
    });
    // Before any feature registers a hot key. The app switcher's launch take-over ids are kept
    // once the switcher exists; until then everything recorded comes back on.
    lifecycle.at(LaunchStep::recoverSystemShortcuts, [] { SystemShortcutTakeover::shared().recoverIfNeeded({}); });
    lifecycle.at(ShutdownStep::restoreSystemShortcuts, [] { SystemShortcutTakeover::shared().restoreAll(); });
    // After a recording the features that own shortcut roles register their hot keys again.
    ShortcutCapture::setFeatureResync([](const QList<AppFeature>& features) { FeatureRuntime::shared().sync(features); });
}
