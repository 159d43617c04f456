#include "clipboard/ClipboardModule.h"

#include "clipboard/ClipboardAutoClearService.h"
#include "clipboard/ClipboardHistoryService.h"
#include "core/features/AppFeature.h"
#include "core/features/AppLifecycle.h"
#include "core/features/FeatureServices.h"
#include "platform/Platform.h"

namespace {
// Qt applications give a clipboard manager this long to take a copy at quit.
constexpr int managerHandOverMs = 1000;
} // namespace

void ClipboardModule::attach(AppLifecycle& lifecycle) {
    FeatureServices::shared().bind(AppFeature::clipboardHistory, [] {
        ClipboardHistoryService::shared().syncWithPreferences();
        ClipboardAutoClearService::shared().syncWithPreferences();
    });
    lifecycle.at(ShutdownStep::flushClipboardHistory, [] {
        // Nothing to keep when the history never ran this time.
        ClipboardHistoryService* history = ClipboardHistoryService::sharedIfMade();
        if (!history)
            return;
        history->flushBeforeTermination();
        // What we put on the clipboard would go with the process: a running clipboard manager
        // keeps a copy, as other applications do at quit.
        platform::GeneralPasteboardAccess& access = platform::Platform::shared().pasteboardAccess();
        platform::Pasteboard& board = access.pasteboard();
        if (board.ownsContents())
            access.queue().runAndWait([&board] { return board.handOverToManager(managerHandOverMs); },
                                      managerHandOverMs + 500);
    });
}
