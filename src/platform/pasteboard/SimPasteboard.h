#pragma once

#include "platform/pasteboard/Pasteboard.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform {

// A clipboard in memory that a test or a demo fills as another application would. Safe on any
// thread. A hung owner makes reads wait, as on X11, until it answers again or the read times out.
class SimPasteboard final : public Pasteboard {
public:
    // Another application takes the clipboard with these contents.
    void copyFromOther(const QList<PasteboardItem>& items, std::optional<qint64> ownerPid = std::nullopt);
    void setOwnerHung(bool hung);
    // Runs after each read of a type's bytes, on the reading thread: another application may copy
    // right between a read and what the reader does next.
    void setAfterRead(std::function<void(const QString& type)> hook);
    // What is on the clipboard now.
    QList<PasteboardItem> contents() const;
    // The bytes of one type on the clipboard now, without waiting for a hung owner.
    std::optional<QByteArray> contentOf(const QString& type) const;

    qint64 changeCount() const override;
    QStringList types() override;
    std::optional<QByteArray> data(const QString& type) override;
    std::optional<qint64> write(const QList<PasteboardItem>& items) override;
    std::optional<qint64> writeIfUnchanged(const QList<PasteboardItem>& items, qint64 changeCount) override;
    qint64 clear() override;
    bool ownsContents() const override;
    std::optional<qint64> ownerPid() override;
    bool handOverToManager(int timeoutMs) override;

    // A running clipboard manager takes a copy of what we hand over.
    void setManagerRunning(bool running);
    QList<PasteboardItem> managerCopy() const;

private:
    // Waits while the owner is hung, at most the read time-out; false when it still is.
    bool waitForOwner(std::unique_lock<std::mutex>& lock);

    mutable std::mutex m_mutex;
    std::condition_variable m_ownerAnswers;
    QList<PasteboardItem> m_items;
    qint64 m_changeCount = 0;
    bool m_ours = false;
    bool m_hung = false;
    std::optional<qint64> m_ownerPid;
    std::function<void(const QString&)> m_afterRead;
    bool m_managerRunning = false;
    QList<PasteboardItem> m_managerCopy;
};

} // namespace platform
