#include "settings/pages/FeedbackFormSupport.h"

#include "settings/feedback/FeedbackSupport.h"

#include <QtCore/QStringList>
#include <QtCore/QTextBoundaryFinder>

namespace FeedbackFormSupport {

using FeedbackSupport::maximumMessageLength;

QString cappedMessage(const QString& previous, const QString& typed) {
    if (typed.size() <= maximumMessageLength)
        return typed;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, typed);
    qsizetype end = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0 && next <= maximumMessageLength;
         next = graphemes.toNextBoundary())
        end = next;
    return end == 0 ? previous : typed.left(end);
}

bool canSend(const QString& message, bool isSending) {
    return !isSending && FeedbackSupport::trimmedMessage(message).size() >= FeedbackSupport::minimumMessageLength &&
           message.size() <= maximumMessageLength;
}

bool isOverLimit(const QString& message) { return message.size() > maximumMessageLength; }

QString channelTitle(const QString& updateChannel) {
    QStringList words = QString(updateChannel).replace(QLatin1Char('-'), QLatin1Char(' ')).split(QLatin1Char(' '));
    for (QString& word : words) {
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(QLatin1Char(' '));
}

} // namespace FeedbackFormSupport
