#pragma once

#include "core/features/AppFeature.h"

#include <QtCore/QList>
#include <functional>

// Silences every global hot key of the application while the user records a shortcut, and brings
// them back afterwards. Main thread only.
//
// The quick-tool slots are silenced here directly. Features with hot keys of their own (keep
// awake's among them) join as participants (called in the order they joined: begin before the
// silencing, end before the re-sync); the feature runtime supplies the re-sync, which registers
// and claims every feature's hot keys again from the settings, the new shortcut included.
namespace ShortcutCapture {

struct Participant {
    std::function<void()> begin;
    std::function<void()> end;
};

bool isCapturing();
// Repeated calls in the same state do nothing.
void begin();
void end();

// Answers a token that removeParticipant() takes, for a participant that goes before the process.
int addParticipant(Participant participant);
void removeParticipant(int token);
void setFeatureResync(std::function<void(const QList<AppFeature>& features)> resync);

} // namespace ShortcutCapture
