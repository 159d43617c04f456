#include "platform/pasteboard/GeneralPasteboardAccess.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <chrono>
#include <cmath>

namespace platform {

namespace {

double uptimeSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::function<void()> mainLoopDeadline(double delay, std::function<void()> action) {
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    if (QCoreApplication::instance())
        timer->moveToThread(QCoreApplication::instance()->thread());
    timer->start(std::max(0, static_cast<int>(std::ceil(delay * 1000))));
    QPointer<QTimer> guard(timer);
    return [guard] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
}

} // namespace

GeneralPasteboardAccess::GeneralPasteboardAccess(Pasteboard& pasteboard, const QString& label, Now now,
                                                 ScheduleDeadline scheduleDeadline)
    : m_pasteboard(pasteboard), m_queue(label), m_now(now ? std::move(now) : Now(uptimeSeconds)),
      m_scheduleDeadline(scheduleDeadline ? std::move(scheduleDeadline) : ScheduleDeadline(mainLoopDeadline)) {
    // A job stuck on a hung owner must not hold up the end of the process.
    m_queue.setShutdownWaitMs(Pasteboard::readTimeoutMs + 1000);
}

GeneralPasteboardAccess::~GeneralPasteboardAccess() = default;

void GeneralPasteboardAccess::async(std::function<void()> work) { m_queue.post(std::move(work)); }

void GeneralPasteboardAccess::writePlainText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    Pasteboard& pasteboard = m_pasteboard;
    async([&pasteboard, bytes] {
        pasteboard.write({{Pasteboard::utf8Text, bytes}, {Pasteboard::plainTextUtf8, bytes}, {Pasteboard::plainText, bytes}});
    });
}

} // namespace platform
