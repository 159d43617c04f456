#pragma once

#include "platform/core/Clock.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// One second of the capture countdown: the number and a ring that drains from full to empty in
// 0.92 s, redrawn at most 30 times a second while the model exists.
class QuickToolCountdownModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the HUD")
    Q_PROPERTY(int value READ value CONSTANT)
    Q_PROPERTY(QString valueText READ valueText CONSTANT)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
public:
    static constexpr double frameInterval = 1.0 / 30;
    // The seconds one ring takes to drain.
    static constexpr double ringDuration = 0.92;

    // The share of a ring still to be drawn, `elapsed` seconds after it started: 1 at the start
    // (and before it), falling linearly to 0 at `duration`. 0 when either value is not finite or
    // the duration is not above 0.
    static double ringProgress(double elapsed, double duration = ringDuration);

    QuickToolCountdownModel(platform::Clock& clock, int value, QObject* parent = nullptr);
    ~QuickToolCountdownModel() override;

    int value() const { return m_value; }
    QString valueText() const { return QString::number(m_value); }
    double progress() const { return m_progress; }

Q_SIGNALS:
    void progressChanged();

private:
    void tick();

    platform::Clock& m_clock;
    int m_value;
    double m_start;
    double m_progress = 1;
    platform::TimerId m_timer = 0;
};
