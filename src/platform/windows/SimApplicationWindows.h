#pragma once

#include "platform/windows/ApplicationWindows.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>

namespace platform {

// Applications a test scripts: by default each answers at once from the window list, as on X11;
// an application can be made slow (answers after a delay), silent (never answers: the asker
// gives up at its deadline or when cancelled), unresponsive (says at once that it cannot
// answer) or given an answer of its own. Safe from any thread.
class SimApplicationWindows final : public ApplicationWindows {
public:
    struct Behaviour {
        double delay = 0;
        bool silent = false;
        bool unresponsive = false;
        std::optional<ApplicationWindowsAnswer> answer;

        static Behaviour slow(double seconds) { return {seconds, false, false, std::nullopt}; }
        static Behaviour silentApp() { return {0, true, false, std::nullopt}; }
        static Behaviour unresponsiveApp() { return {0, false, true, std::nullopt}; }
        static Behaviour answering(const ApplicationWindowsAnswer& answer) { return {0, false, false, answer}; }
    };

    explicit SimApplicationWindows(const WindowSystem& windowSystem);

    void setBehaviour(qint32 pid, const Behaviour& behaviour);
    void clearBehaviours();
    // Applications asked so far, in the order the questions began.
    QList<qint32> askedPids() const;
    // The most questions that were open at the same moment.
    int mostConcurrentQuestions() const;

    std::unique_ptr<Query> beginQuery(const QList<WindowInfo>& windowServerList) override;

private:
    friend class SimApplicationQuery;
    std::optional<ApplicationWindowsAnswer> read(const QList<WindowInfo>& list, std::optional<WindowID> active,
                                                 qint32 pid, const std::function<bool()>& isCancelled);

    const WindowSystem& m_windowSystem;
    mutable QMutex m_lock;
    QHash<qint32, Behaviour> m_behaviours;
    QList<qint32> m_asked;
    int m_open = 0;
    int m_mostOpen = 0;
};

} // namespace platform
