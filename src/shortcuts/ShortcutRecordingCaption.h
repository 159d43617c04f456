#pragma once

#include <QtCore/QString>

struct Strings;

// The hint a shortcut recorder shows while it listens: what to press, that Escape cancels, and,
// where the recorder can clear its shortcut, that Delete clears it.
namespace ShortcutRecordingCaption {

QString text(const Strings& strings, bool canClear);

} // namespace ShortcutRecordingCaption
