#pragma once

#include <QtCore/QString>

// The feedback form's rules for what is typed: the length cap, when it may be sent, and how the
// details are shown. Lengths are UTF-16 code units. Pure.
namespace FeedbackFormSupport {

// The message after an edit from `previous` to `typed`: a text over the limit is cut to its longest
// prefix of whole characters (grapheme clusters) within the limit; when not even the first
// character fits, the previous text stays.
QString cappedMessage(const QString& previous, const QString& typed);
// At least 10 units once trimmed, at most 2000 as typed, and no send under way.
bool canSend(const QString& message, bool isSending);
// Over the limit (the counter turns red).
bool isOverLimit(const QString& message);
// "beta-opt-in" shows as "Beta Opt In".
QString channelTitle(const QString& updateChannel);

} // namespace FeedbackFormSupport
