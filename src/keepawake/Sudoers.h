#pragma once

#include "platform/session/PowerInhibit.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class AdminShell;

// Keeps closing the lid from putting the system to sleep, for keep awake's lid-closed mode, and
// gives normal sleep back. Here the rule is a logind "handle-lid-switch" inhibitor lock that this
// process holds: it needs no administrator, and it ends with the process, so a crash can never
// leave sleep switched off. The sudoers rule files of earlier installations are still found and
// removed.
//
// Every switch and every reading of the state runs on one serial queue. The synchronous calls
// wait on it (never call them from it); the asynchronous ones call back on it.
class Sudoers {
public:
    static const QString rulePath;
    static const QStringList legacyRulePaths;

    // `root` stands for "/" when the rule files are looked for (tests use a folder of their own).
    Sudoers(std::unique_ptr<platform::PowerInhibit> lidInhibit, AdminShell& adminShell, QString root = QStringLiteral("/"));
    ~Sudoers();
    Sudoers(const Sudoers&) = delete;
    Sudoers& operator=(const Sudoers&) = delete;

    // The process-wide instance over the platform's services.
    static Sudoers& shared();

    // Whether the rule works now, tested by really taking the lock (and giving it back unless it
    // was held). False, without trying, while a restore is in flight.
    bool isConfigured();
    // The same; `completion` gets it on the queue.
    void isConfigured(std::function<void(bool)> completion);
    // Whether a sudoers rule file, current or legacy, exists.
    bool ruleFilesPresent() const;
    // There is nothing to install here: `completion` gets isConfigured(), on the queue.
    void install(std::function<void(bool)> completion);
    // Removes any sudoers rule files through one administrator request (none is made when there
    // are none); `completion` gets the outcome, on a background thread.
    void remove(std::function<void(bool)> completion);

    // Switches sleep on lid close off (true) or back on (false); true on success.
    bool pmsetDisableSleep(bool disabled);
    void pmsetDisableSleep(bool disabled, std::function<void(bool)> completion);

    // Makes sure normal sleep is back. When it is not, `shouldProceed` is asked on the main thread
    // first. `completion` is called on the queue.
    void restoreSleepWithAuthorization(const QString& prompt, std::function<bool()> shouldProceed,
                                       std::function<void(bool)> completion);

    // Waits until the work queued so far has run (never from the queue itself).
    void waitUntilIdle();

private:
    void async(std::function<void()> work);
    void drain();
    bool sync(const std::function<bool()>& work);
    bool isHeld() const;
    bool probeOnQueue();
    bool switchOnQueue(bool disabled);
    QString rooted(const QString& path) const;

    std::unique_ptr<platform::PowerInhibit> m_inhibit; // used on the queue only
    AdminShell& m_adminShell;
    const QString m_root;
    QThread m_queue;
    QObject* m_worker = nullptr; // lives on m_queue; runs the queued work
    // Touched on the queue only.
    std::deque<std::function<void()>> m_pending;
    bool m_draining = false;
    std::optional<platform::PowerInhibit::AssertionID> m_held;
    int m_probeSuspensions = 0;
};
