#include "platform/pasteboard/SimPasteboard.h"

#include <chrono>
#include <unistd.h>

namespace platform {

void SimPasteboard::copyFromOther(const QList<PasteboardItem>& items, std::optional<qint64> ownerPid) {
    std::lock_guard lock(m_mutex);
    m_items = items;
    m_ours = false;
    m_ownerPid = ownerPid;
    ++m_changeCount;
}

void SimPasteboard::setOwnerHung(bool hung) {
    {
        std::lock_guard lock(m_mutex);
        m_hung = hung;
    }
    m_ownerAnswers.notify_all();
}

QList<PasteboardItem> SimPasteboard::contents() const {
    std::lock_guard lock(m_mutex);
    return m_items;
}

std::optional<QByteArray> SimPasteboard::contentOf(const QString& type) const {
    std::lock_guard lock(m_mutex);
    for (const PasteboardItem& item : m_items) {
        if (item.type == type)
            return item.data;
    }
    return std::nullopt;
}

bool SimPasteboard::waitForOwner(std::unique_lock<std::mutex>& lock) {
    if (m_ours)
        return true;
    return m_ownerAnswers.wait_for(lock, std::chrono::milliseconds(readTimeoutMs), [this] { return !m_hung; });
}

qint64 SimPasteboard::changeCount() const {
    std::lock_guard lock(m_mutex);
    return m_changeCount;
}

QStringList SimPasteboard::types() {
    std::unique_lock lock(m_mutex);
    if (!waitForOwner(lock))
        return {};
    QStringList names;
    for (const PasteboardItem& item : m_items)
        names << item.type;
    return names;
}

std::optional<QByteArray> SimPasteboard::data(const QString& type) {
    std::optional<QByteArray> bytes;
    std::function<void(const QString&)> afterRead;
    {
        std::unique_lock lock(m_mutex);
        afterRead = m_afterRead;
        if (waitForOwner(lock)) {
            for (const PasteboardItem& item : m_items) {
                if (item.type == type) {
                    if (item.data.size() <= maxReadBytes)
                        bytes = item.data;
                    break;
                }
            }
        }
    }
    if (afterRead)
        afterRead(type);
    return bytes;
}

void SimPasteboard::setAfterRead(std::function<void(const QString& type)> hook) {
    std::lock_guard lock(m_mutex);
    m_afterRead = std::move(hook);
}

std::optional<qint64> SimPasteboard::write(const QList<PasteboardItem>& items) {
    std::lock_guard lock(m_mutex);
    m_items = items;
    m_ours = true;
    m_ownerPid = ::getpid();
    return ++m_changeCount;
}

std::optional<qint64> SimPasteboard::writeIfUnchanged(const QList<PasteboardItem>& items, qint64 changeCount) {
    std::lock_guard lock(m_mutex);
    if (m_changeCount != changeCount)
        return std::nullopt;
    m_items = items;
    m_ours = true;
    m_ownerPid = ::getpid();
    return ++m_changeCount;
}

qint64 SimPasteboard::clear() {
    std::lock_guard lock(m_mutex);
    m_items.clear();
    m_ours = false;
    m_ownerPid.reset();
    return ++m_changeCount;
}

bool SimPasteboard::ownsContents() const {
    std::lock_guard lock(m_mutex);
    return m_ours;
}

std::optional<qint64> SimPasteboard::ownerPid() {
    std::lock_guard lock(m_mutex);
    return m_ownerPid;
}

bool SimPasteboard::handOverToManager(int) {
    std::lock_guard lock(m_mutex);
    if (!m_ours || !m_managerRunning)
        return false;
    m_managerCopy = m_items;
    return true;
}

void SimPasteboard::setManagerRunning(bool running) {
    std::lock_guard lock(m_mutex);
    m_managerRunning = running;
}

QList<PasteboardItem> SimPasteboard::managerCopy() const {
    std::lock_guard lock(m_mutex);
    return m_managerCopy;
}

} // namespace platform
