#pragma once

#include "core/features/AppModule.h"

// Clipboard history's part in the application's life: its feature's start and stop, and the last
// write of the history (and the hand-over of what we own on the clipboard) at quit.
class ClipboardModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
