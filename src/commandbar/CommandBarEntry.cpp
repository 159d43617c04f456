#include "commandbar/CommandBarEntry.h"

#include "core/text/SearchFolding.h"

CommandBarEntry::CommandBarEntry(Fields f)
    : id(f.id), stableKey(f.stableKey.value_or(f.id)), title(std::move(f.title)), subtitle(std::move(f.subtitle)),
      keywords(std::move(f.keywords)), icon(std::move(f.icon)), shortcut(f.shortcut),
      menuShortcut(std::move(f.menuShortcut)), isActive(f.isActive), trouble(std::move(f.trouble)),
      numericRange(f.numericRange), numericIsOptional(f.numericIsOptional),
      confirmationPrompt(std::move(f.confirmationPrompt)), answerValue(std::move(f.answerValue)),
      isAnswer(f.isAnswer), countsUsage(f.countsUsage), matchTitle(std::move(f.matchTitle)),
      keepsBarOpen(f.keepsBarOpen), takesArgument(f.takesArgument), revealPath(std::move(f.revealPath)),
      uninstallAppURL(std::move(f.uninstallAppURL)), run(std::move(f.run)) {}

bool CommandBarEntry::needsPrompt() const {
    if (confirmationPrompt)
        return true;
    if (numericRange && !numericIsOptional)
        return true;
    if (trouble && trouble->kind == Trouble::Kind::needsSetup)
        return true;
    return uninstallAppURL.has_value();
}

CommandBarEntry CommandBarEntry::withSubtitle(const QString& text) const {
    CommandBarEntry copy = *this;
    copy.subtitle = text;
    return copy;
}

QList<CommandBarCandidate::Word> CommandBarCandidate::splitWords(QStringView normalized) {
    QList<Word> words;
    for (const QStringView piece : normalized.tokenize(u' ', Qt::SkipEmptyParts)) {
        Word word{piece.toString(), {}};
        word.starts = SearchFolding::clusterStarts(word.text);
        words.append(std::move(word));
    }
    return words;
}

CommandBarCandidate CommandBarCandidate::folding(int index, QStringView title, QStringView keywords, int priority,
                                                 int boost) {
    return prefolded(index, SearchFolding::normalized(title), SearchFolding::normalized(keywords), priority, boost);
}

CommandBarCandidate CommandBarCandidate::prefolded(int index, QString normalizedTitle, QString normalizedKeywords,
                                                   int priority, int boost) {
    CommandBarCandidate c;
    c.index = index;
    c.words = splitWords(normalizedTitle);
    c.words.append(splitWords(normalizedKeywords));
    c.normalizedTitle = std::move(normalizedTitle);
    c.normalizedKeywords = std::move(normalizedKeywords);
    c.priority = priority;
    c.boost = boost;
    return c;
}
