#include "keepawake/Sudoers.h"

#include "core/admin/AdminShell.h"
#include "core/localization/L10n.h"
#include "keepawake/SudoersSupport.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <future>

Q_LOGGING_CATEGORY(lcSleepRule, "quorvelle.sleeprule")

namespace {
thread_local bool t_onQueue = false;
}

const QString Sudoers::rulePath = QStringLiteral("/etc/sudoers.d/quorvelle-clamshell");
const QStringList Sudoers::legacyRulePaths{QStringLiteral("/etc/sudoers.d/quorvelle-utils-clamshell"),
                                           QStringLiteral("/etc/sudoers.d/quorv-clamshell")};

Sudoers::Sudoers(std::unique_ptr<platform::PowerInhibit> lidInhibit, AdminShell& adminShell, QString root)
    : m_inhibit(std::move(lidInhibit)), m_adminShell(adminShell), m_root(std::move(root)) {
    // One thread with an event loop of its own: the serial queue, where the lock's answers from
    // logind arrive too.
    m_queue.setObjectName(QStringLiteral("com.quorvelle.utils.pmset-state"));
    m_worker = new QObject;
    m_worker->moveToThread(&m_queue);
    m_inhibit->moveToThread(&m_queue);
    m_queue.start();
}

Sudoers::~Sudoers() {
    sync([this] {
        m_inhibit.reset();
        delete m_worker;
        return true;
    });
    m_queue.quit();
    m_queue.wait();
}

Sudoers& Sudoers::shared() {
    // Never destroyed: stopping its queue needs an event loop, and there is none once the
    // application object is gone. The lock it may hold ends with the process.
    static Sudoers* sudoers = new Sudoers(platform::Platform::shared().makePowerInhibit(), AdminShell::shared());
    return *sudoers;
}

void Sudoers::async(std::function<void()> work) {
    QMetaObject::invokeMethod(
        m_worker,
        [this, work = std::move(work)]() mutable {
            t_onQueue = true;
            m_pending.push_back(std::move(work));
            drain();
        },
        Qt::QueuedConnection);
}

void Sudoers::drain() {
    // Waiting for logind's answer runs this thread's event loop, which would start the next
    // queued switch in the middle of the one waiting: that one waits its turn here instead.
    if (m_draining)
        return;
    m_draining = true;
    while (!m_pending.empty()) {
        std::function<void()> next = std::move(m_pending.front());
        m_pending.pop_front();
        next();
    }
    m_draining = false;
}

bool Sudoers::sync(const std::function<bool()>& work) {
    Q_ASSERT(!t_onQueue);
    std::promise<bool> done;
    async([&] { done.set_value(work()); });
    return done.get_future().get();
}

void Sudoers::waitUntilIdle() {
    sync([] { return true; });
}

bool Sudoers::isHeld() const { return m_held && m_inhibit->isHeld(*m_held); }

bool Sudoers::switchOnQueue(bool disabled) {
    if (!disabled) {
        if (m_held)
            m_inhibit->release(*m_held);
        m_held.reset();
        return true;
    }
    if (isHeld())
        return true;
    // Waits for logind's answer here, on the queue: a refused lock is a failed switch.
    const auto lock = m_inhibit->createAndWait(platform::PowerInhibit::Kind::PreventLidSwitchSleep,
                                               QStringLiteral("Quorvelle: keep awake with the lid closed"));
    if (!lock) {
        qCWarning(lcSleepRule) << "the lid switch lock was refused:" << lock.error();
        return false;
    }
    m_held = lock.value();
    return true;
}

bool Sudoers::probeOnQueue() {
    if (m_probeSuspensions != 0)
        return false;
    if (isHeld())
        return true;
    // Take the lock and give it back at once, so the state does not change.
    if (!switchOnQueue(true))
        return false;
    switchOnQueue(false);
    return true;
}

bool Sudoers::isConfigured() {
    return sync([this] { return probeOnQueue(); });
}

void Sudoers::isConfigured(std::function<void(bool)> completion) {
    async([this, completion = std::move(completion)] {
        const bool configured = probeOnQueue();
        if (completion)
            completion(configured);
    });
}

QString Sudoers::rooted(const QString& path) const { return QDir::cleanPath(m_root + QLatin1Char('/') + path); }

bool Sudoers::ruleFilesPresent() const {
    for (const QString& path : QStringList{rulePath} + legacyRulePaths)
        if (QFileInfo(rooted(path)).exists() || QFileInfo(rooted(path)).isSymLink())
            return true;
    return false;
}

void Sudoers::install(std::function<void(bool)> completion) { isConfigured(std::move(completion)); }

void Sudoers::remove(std::function<void(bool)> completion) {
    if (!ruleFilesPresent()) {
        async([completion = std::move(completion)] {
            if (completion)
                completion(true);
        });
        return;
    }
    QStringList legacy;
    for (const QString& path : legacyRulePaths)
        legacy << rooted(path);
    m_adminShell.run(SudoersSupport::removeCommand(rooted(rulePath), legacy), L10n::shared().s().adminPromptSudoersRemove,
                     std::move(completion));
}

bool Sudoers::pmsetDisableSleep(bool disabled) {
    return sync([this, disabled] { return switchOnQueue(disabled); });
}

void Sudoers::pmsetDisableSleep(bool disabled, std::function<void(bool)> completion) {
    async([this, disabled, completion = std::move(completion)] {
        const bool ok = switchOnQueue(disabled);
        if (completion)
            completion(ok);
    });
}

void Sudoers::restoreSleepWithAuthorization(const QString& prompt, std::function<bool()> shouldProceed,
                                            std::function<void(bool)> completion) {
    Q_UNUSED(prompt); // giving back our own lock needs no administrator
    async([this, shouldProceed = std::move(shouldProceed), completion = std::move(completion)]() mutable {
        ++m_probeSuspensions;
        const auto finish = [this, completion](bool restored) {
            async([this, completion, restored] {
                --m_probeSuspensions;
                if (completion)
                    completion(restored);
            });
        };
        if (!isHeld()) {
            finish(true);
            return;
        }
        platform::MainQueue::post([this, shouldProceed, finish] {
            if (shouldProceed && !shouldProceed()) {
                finish(false);
                return;
            }
            async([this, finish] { finish(switchOnQueue(false)); });
        });
    });
}
