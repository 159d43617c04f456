#include "shortcuts/ShortcutCapture.h"

#include "shortcuts/GlobalShortcutRole.h"
#include "shortcuts/QuickToolHotkey.h"

namespace ShortcutCapture {

namespace {
struct State {
    bool capturing = false;
    QList<std::pair<int, Participant>> participants;
    int nextToken = 1;
    std::function<void(const QList<AppFeature>&)> resync;
};
State& state() {
    static State s;
    return s;
}
} // namespace

bool isCapturing() { return state().capturing; }

void begin() {
    State& s = state();
    if (s.capturing)
        return;
    s.capturing = true;
    for (const auto& [token, p] : std::as_const(s.participants)) {
        if (p.begin)
            p.begin();
    }
    QuickToolHotkey::unregisterAll();
}

void end() {
    State& s = state();
    if (!s.capturing)
        return;
    s.capturing = false;
    for (const auto& [token, p] : std::as_const(s.participants)) {
        if (p.end)
            p.end();
    }
    if (s.resync)
        s.resync(GlobalShortcutRole::featuresToSilenceWhileRecording());
}

int addParticipant(Participant participant) {
    State& s = state();
    const int token = s.nextToken++;
    s.participants.append({token, std::move(participant)});
    return token;
}

void removeParticipant(int token) {
    state().participants.removeIf([token](const auto& entry) { return entry.first == token; });
}

void setFeatureResync(std::function<void(const QList<AppFeature>&)> resync) { state().resync = std::move(resync); }

} // namespace ShortcutCapture
