#include "keepawake/KeepAwakeStatusItem.h"

#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeGlyph.h"
#include "platform/settings/UserDefaults.h"

namespace KeepAwakeStatusItem {

QString countdownText(const std::optional<QDateTime>& endDate, const QDateTime& now) {
    if (!endDate)
        return QStringLiteral("∞");
    const qint64 seconds = std::max<qint64>(0, now.secsTo(*endDate));
    if (seconds >= 3600)
        return QString::asprintf("%d:%02d", static_cast<int>(seconds / 3600), static_cast<int>((seconds % 3600) / 60));
    const qint64 minutes = seconds < 120 ? 1 : seconds / 60;
    return QString::number(minutes) + QStringLiteral(" min");
}

StatusItemContribution contribution(const KeepAwakeStatus& status, const platform::UserDefaults& defaults) {
    if (!status.active)
        return {};
    const platform::UserDefaults* store = &defaults;
    StatusItemContribution c;
    c.iconRank = 1;
    c.iconKey = [store] {
        return QStringLiteral("%1|%2")
            .arg(rawValue(currentKeepAwakeIconTint(*store)), rawValue(currentKeepAwakeActiveIcon(*store)));
    };
    c.icon = [store] {
        return KeepAwakeGlyph::activeImage(currentKeepAwakeActiveIcon(*store), currentKeepAwakeIconTint(*store));
    };
    const std::optional<QDateTime> endDate = status.endDate;
    c.title = [store, endDate](const QDateTime& now) {
        return store->boolValue(DefaultsKey::showCountdown) ? countdownText(endDate, now) : QString();
    };
    c.titleTicks = [store, endDate] { return endDate && store->boolValue(DefaultsKey::showCountdown); };
    const std::optional<QString> automation = status.automationStatus;
    c.tooltip = [endDate, automation] {
        if (automation)
            return *automation;
        const L10n& l10n = L10n::shared();
        return endDate ? l10n.s().statusActiveUntil + QLatin1Char(' ') +
                             l10n.formattingLocale().format(endDate->toLocalTime(), QStringLiteral("jmm"))
                       : l10n.s().statusActiveIndefinite;
    };
    return c;
}

} // namespace KeepAwakeStatusItem
