#include "shortcuts/TakeOverOfferTexts.h"

#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "shortcuts/GlobalShortcut.h"

TakeOverOfferTexts::TakeOverOfferTexts(QObject* parent) : TakeOverOfferTexts(L10n::shared(), parent) {}

TakeOverOfferTexts::TakeOverOfferTexts(L10n& l10n, QObject* parent) : QObject(parent), m_l10n(l10n) {
    connect(&m_l10n, &L10n::languageChanged, this, &TakeOverOfferTexts::changed);
}

void TakeOverOfferTexts::setShortcut(const QString& shortcut) {
    if (shortcut == m_shortcut)
        return;
    m_shortcut = shortcut;
    Q_EMIT changed();
}

QString TakeOverOfferTexts::message() const {
    const auto shortcut = GlobalShortcut::fromStorageValue(m_shortcut, false);
    return TextFormat::fill(m_l10n.s().shortcutTakeOverOffer, {shortcut ? shortcut->displayString() : QString()});
}

QString TakeOverOfferTexts::dismissTitle() const { return m_l10n.s().shortcutTakeOverDismiss; }
QString TakeOverOfferTexts::acceptTitle() const { return m_l10n.s().shortcutTakeOverAction; }
QString TakeOverOfferTexts::caption() const { return m_l10n.s().shortcutTakeOverCaption; }
