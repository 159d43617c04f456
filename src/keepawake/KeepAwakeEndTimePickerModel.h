#pragma once

#include "core/localization/AppLanguage.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

class QTimer;
namespace platform {
class Clock;
}

// The end-time picker: the picked clock time (only its hour and minute count), a summary that
// names the day a session started now would end on, and the editor's hour and minute grids. It
// edits nothing but its selection; the host starts the session. The summary is read again every
// 30 seconds while the picker is on screen.
class KeepAwakeEndTimePickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY selectionChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(int hour READ hour NOTIFY selectionChanged)
    Q_PROPERTY(int minute READ minute NOTIFY selectionChanged)
    Q_PROPERTY(QString hourTitle READ hourTitle NOTIFY languageChanged)
    Q_PROPERTY(QString minuteTitle READ minuteTitle NOTIFY languageChanged)
    Q_PROPERTY(QString untilLabel READ untilLabel NOTIFY languageChanged)
    // The grid cells: {value, text ("07"), accessibleName}.
    Q_PROPERTY(QVariantList hourCells READ hourCells NOTIFY languageChanged)
    Q_PROPERTY(QVariantList minuteCells READ minuteCells NOTIFY languageChanged)

public:
    explicit KeepAwakeEndTimePickerModel(QObject* parent = nullptr);
    KeepAwakeEndTimePickerModel(platform::Clock& clock, QObject* parent = nullptr);
    ~KeepAwakeEndTimePickerModel() override;

    QDateTime selection() const { return m_selection; }
    void setSelection(const QDateTime& selection);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    bool isPresented() const { return m_presented; }
    void setPresented(bool presented);

    QString timeText() const;
    QString summary() const;
    int hour() const;
    int minute() const;
    QString hourTitle() const;
    QString minuteTitle() const;
    QString untilLabel() const;
    QVariantList hourCells() const;
    QVariantList minuteCells() const;

    // Replaces the hour (or the minute) and moves the date onto 15 January 2001; the other
    // component stays, also a typed minute that is no multiple of five.
    Q_INVOKABLE void chooseHour(int hour);
    Q_INVOKABLE void chooseMinute(int minute);
    Q_INVOKABLE void togglePresented() { setPresented(!m_presented); }
    // The time typed in the editor's field ("14:35", or in the locale's own form).
    Q_INVOKABLE bool typeTime(const QString& text);

    // The name of the day on which a session started at `now` with end `picked` ends: the
    // language's own relative day name ("Today", "Tomorrow" in English).
    static QString endSummary(const QDateTime& picked, const QDateTime& now, AppLanguage language);
    // The grid titles of a language: the hour title and the minute title.
    static std::pair<QString, QString> gridTitles(AppLanguage language);

    static constexpr int summaryInterval = 30;

Q_SIGNALS:
    void selectionChanged();
    void summaryChanged();
    void shownChanged();
    void isPresentedChanged();
    void languageChanged();

private:
    void choose(std::optional<int> hour, std::optional<int> minute);

    platform::Clock& m_clock;
    QTimer* m_ticker;
    QDateTime m_selection;
    bool m_shown = false;
    bool m_presented = false;
};
