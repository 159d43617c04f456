#include "keepawake/KeepAwakeEndTimePickerModel.h"

#include "core/localization/L10n.h"
#include "keepawake/KeepAwakeAutomationSupport.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"

#include <QtCore/QTimer>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>

namespace {

QDateTime referenceDay(int hour, int minute) {
    return QDateTime(QDate(2001, 1, 15), QTime(hour, minute), Qt::LocalTime);
}

// "07" for 7.
QString twoDigits(int value) { return QString::asprintf("%02d", value); }

} // namespace

KeepAwakeEndTimePickerModel::KeepAwakeEndTimePickerModel(QObject* parent)
    : KeepAwakeEndTimePickerModel(platform::Platform::shared().clock(), parent) {}

KeepAwakeEndTimePickerModel::KeepAwakeEndTimePickerModel(platform::Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_ticker(new QTimer(this)), m_selection(clock.now().addSecs(3600)) {
    m_ticker->setInterval(summaryInterval * 1000);
    m_ticker->setTimerType(Qt::CoarseTimer);
    connect(m_ticker, &QTimer::timeout, this, &KeepAwakeEndTimePickerModel::summaryChanged);
    connect(&L10n::shared(), &L10n::languageChanged, this, [this] {
        Q_EMIT languageChanged();
        Q_EMIT selectionChanged();
        Q_EMIT summaryChanged();
    });
}

KeepAwakeEndTimePickerModel::~KeepAwakeEndTimePickerModel() = default;

void KeepAwakeEndTimePickerModel::setSelection(const QDateTime& selection) {
    if (!selection.isValid() || selection == m_selection)
        return;
    m_selection = selection;
    Q_EMIT selectionChanged();
    Q_EMIT summaryChanged();
}

void KeepAwakeEndTimePickerModel::setShown(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (shown) {
        m_ticker->start();
        Q_EMIT summaryChanged();
    } else {
        m_ticker->stop();
        setPresented(false);
    }
    Q_EMIT shownChanged();
}

void KeepAwakeEndTimePickerModel::setPresented(bool presented) {
    if (presented == m_presented)
        return;
    m_presented = presented;
    Q_EMIT isPresentedChanged();
}

QString KeepAwakeEndTimePickerModel::timeText() const {
    return L10n::shared().formattingLocale().format(m_selection.toLocalTime(), QStringLiteral("jmm"));
}

QString KeepAwakeEndTimePickerModel::summary() const { return endSummary(m_selection, m_clock.now(), L10n::shared().language()); }

int KeepAwakeEndTimePickerModel::hour() const { return m_selection.toLocalTime().time().hour(); }
int KeepAwakeEndTimePickerModel::minute() const { return m_selection.toLocalTime().time().minute(); }

QString KeepAwakeEndTimePickerModel::hourTitle() const { return gridTitles(L10n::shared().language()).first; }
QString KeepAwakeEndTimePickerModel::minuteTitle() const { return gridTitles(L10n::shared().language()).second; }
QString KeepAwakeEndTimePickerModel::untilLabel() const { return L10n::shared().s().keepAwakeUntilLabel; }

QVariantList KeepAwakeEndTimePickerModel::hourCells() const {
    QVariantList cells;
    for (int hour = 0; hour < 24; ++hour)
        cells << QVariantMap{{QStringLiteral("value"), hour},
                             {QStringLiteral("text"), twoDigits(hour)},
                             {QStringLiteral("accessibleName"), hourTitle() + QStringLiteral(": ") + QString::number(hour)}};
    return cells;
}

QVariantList KeepAwakeEndTimePickerModel::minuteCells() const {
    QVariantList cells;
    for (int minute = 0; minute < 60; minute += 5)
        cells << QVariantMap{{QStringLiteral("value"), minute},
                             {QStringLiteral("text"), twoDigits(minute)},
                             {QStringLiteral("accessibleName"), minuteTitle() + QStringLiteral(": ") + QString::number(minute)}};
    return cells;
}

void KeepAwakeEndTimePickerModel::choose(std::optional<int> hour, std::optional<int> minute) {
    const QDateTime made = referenceDay(hour.value_or(this->hour()), minute.value_or(this->minute()));
    if (made.isValid())
        setSelection(made);
}

void KeepAwakeEndTimePickerModel::chooseHour(int hour) {
    if (hour >= 0 && hour < 24)
        choose(hour, std::nullopt);
}

void KeepAwakeEndTimePickerModel::chooseMinute(int minute) {
    if (minute >= 0 && minute < 60)
        choose(std::nullopt, minute);
}

bool KeepAwakeEndTimePickerModel::typeTime(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const QLocale& locale : {L10n::shared().locale(), QLocale::c()}) {
        for (const QString& format : {locale.timeFormat(QLocale::ShortFormat), QStringLiteral("H:mm"), QStringLiteral("h:mm AP")}) {
            const QTime time = locale.toTime(trimmed, format);
            if (time.isValid()) {
                // The field keeps whatever day the selection had.
                const QDateTime local = m_selection.toLocalTime();
                setSelection(QDateTime(local.date(), QTime(time.hour(), time.minute()), Qt::LocalTime));
                return true;
            }
        }
    }
    return false;
}

QString KeepAwakeEndTimePickerModel::endSummary(const QDateTime& picked, const QDateTime& now, AppLanguage language) {
    const QDateTime end = KeepAwakeAutomationSupport::resolvedUntilDate(picked, now);
    // The end lies within the next 24 hours: today or tomorrow, counted in local calendar days.
    const qint64 days = now.toLocalTime().date().daysTo(end.toLocalTime().date());
    const UDateDirection direction = days <= 0 ? UDAT_DIRECTION_THIS : UDAT_DIRECTION_NEXT;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(AppLanguageSupport::rawValue(language).toStdString(), status);
    status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(locale, nullptr, UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, status);
    icu::UnicodeString text;
    if (U_SUCCESS(status))
        formatter.format(direction, UDAT_ABSOLUTE_DAY, text, status);
    if (U_FAILURE(status) || text.isEmpty())
        return QLocale(AppLanguageSupport::rawValue(language)).toString(end.toLocalTime().date(), QLocale::ShortFormat);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

std::pair<QString, QString> KeepAwakeEndTimePickerModel::gridTitles(AppLanguage language) {
    // Keyed by the interface language, not taken from the central texts.
    static const QHash<QString, std::pair<QString, QString>> table{
        {QStringLiteral("en-US"), {QStringLiteral("Hour (0–23)"), QStringLiteral("Minute")}},
        {QStringLiteral("pt-BR"), {QStringLiteral("Hora (0–23)"), QStringLiteral("Minuto")}},
        {QStringLiteral("tr"), {QStringLiteral("Saat (0–23)"), QStringLiteral("Dakika")}},
        {QStringLiteral("ru"), {QStringLiteral("Час (0–23)"), QStringLiteral("Минута")}},
        {QStringLiteral("es"), {QStringLiteral("Hora (0–23)"), QStringLiteral("Minuto")}},
        {QStringLiteral("sk"), {QStringLiteral("Hodina (0–23)"), QStringLiteral("Minúta")}},
        {QStringLiteral("de"), {QStringLiteral("Stunde (0–23)"), QStringLiteral("Minute")}},
        {QStringLiteral("fr"), {QStringLiteral("Heure (0–23)"), QStringLiteral("Minute")}},
        {QStringLiteral("it"), {QStringLiteral("Ora (0–23)"), QStringLiteral("Minuto")}},
        {QStringLiteral("ja"), {QStringLiteral("時 (0–23)"), QStringLiteral("分")}},
        {QStringLiteral("ko"), {QStringLiteral("시 (0–23)"), QStringLiteral("분")}},
        {QStringLiteral("uk"), {QStringLiteral("Година (0–23)"), QStringLiteral("Хвилина")}},
        {QStringLiteral("zh-Hans"), {QStringLiteral("小时 (0–23)"), QStringLiteral("分钟")}},
        {QStringLiteral("zh-TW"), {QStringLiteral("小時 (0–23)"), QStringLiteral("分鐘")}},
        {QStringLiteral("zh-HK"), {QStringLiteral("小時 (0–23)"), QStringLiteral("分鐘")}},
    };
    return table.value(AppLanguageSupport::rawValue(language), table.value(QStringLiteral("en-US")));
}
