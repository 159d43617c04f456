#include "core/localization/NotchAgentStrings.h"

#include "core/localization/TextFormat.h"
#include "core/localization/catalogs/CatalogPick.h"

#include <QtCore/QLocale>
#include <QtCore/QTextBoundaryFinder>

using R = NotchAgentStrings;
static_assert(R::Index::month - R::Index::today == 2, "the periods stand in case order");
static_assert(R::Index::activityCard - R::Index::limitsCard == 6, "the cards stand in case order");

namespace {

QString filled(const QString& format, const QVariantList& arguments) {
    return TextFormat::fill(format, arguments, QLocale::c());
}

// The text with its first user-perceived character in upper case, whatever the language.
QString withCapitalInitial(const QString& text) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    if (end <= 0)
        return text;
    return text.left(end).toUpper() + text.mid(end);
}

} // namespace

QString NotchAgentStrings::tokens(const QString& count) const { return filled(tokensFormat, {count}); }
QString NotchAgentStrings::cached(const QString& hitRate) const { return filled(cachedFormat, {hitRate}); }
QString NotchAgentStrings::written(const QString& count) const { return filled(writtenFormat, {count}); }
QString NotchAgentStrings::saved(const QString& cost) const { return filled(savedFormat, {cost}); }
QString NotchAgentStrings::planMultiple(const QString& multiple, const QString& plan) const {
    return filled(planMultipleFormat, {multiple, plan});
}
QString NotchAgentStrings::finished(const QString& agentName) const { return filled(finishedFormat, {agentName}); }
QString NotchAgentStrings::left(const QString& share) const { return filled(leftFormat, {share}); }
QString NotchAgentStrings::usedShare(const QString& share) const { return filled(usedFormat, {share}); }
QString NotchAgentStrings::updated(const QString& relativeTime) const { return filled(updatedFormat, {relativeTime}); }
QString NotchAgentStrings::claudeLimitsCurrent(const QString& relativeTime) const {
    return filled(claudeLimitsCurrentFormat, {relativeTime});
}
QString NotchAgentStrings::claudeLimitsStale(const QString& relativeTime) const {
    return filled(claudeLimitsStaleFormat, {relativeTime});
}
QString NotchAgentStrings::pricesFrom(const QString& day) const { return filled(pricesFromFormat, {day}); }

QString NotchAgentStrings::period(int periodPosition) const {
    return CatalogPick::inRun(*this, Index::today, 3, periodPosition);
}

QString NotchAgentStrings::card(int cardPosition) const {
    return CatalogPick::inRun(*this, Index::limitsCard, 7, cardPosition);
}

QString NotchAgentStrings::readoutTitle(int readoutPosition) const {
    switch (readoutPosition) {
    case 0: return readoutElapsed;
    case 1: return readoutTokens;
    case 2: return withCapitalInitial(apiValue);
    case 3: return readoutLimit;
    default: return {};
    }
}
