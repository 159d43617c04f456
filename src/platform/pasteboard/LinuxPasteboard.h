#pragma once

#include "platform/pasteboard/Pasteboard.h"

#include <QtCore/QByteArray>
#include <atomic>
#include <memory>

namespace platform {

// The CLIPBOARD selection of an X server, through a connection and an owner window of its own.
//
// A thread of its own reads the connection all the time: it counts every XFixes change of the
// clipboard's owner (the change count) and answers other applications' requests while we own the
// clipboard, so an owned clipboard keeps working whatever the main thread or the pasteboard queue
// are doing. Qt's clipboard is not used: it lives on the GUI thread and stalls on a hung owner.
class LinuxPasteboard final : public Pasteboard {
public:
    // None when no X server answers at `display` (empty: $DISPLAY) or it lacks XFixes.
    static std::unique_ptr<LinuxPasteboard> open(const QByteArray& display = {});
    ~LinuxPasteboard() override;

    qint64 changeCount() const override;
    QStringList types() override;
    std::optional<QByteArray> data(const QString& type) override;
    std::optional<qint64> write(const QList<PasteboardItem>& items) override;
    std::optional<qint64> writeIfUnchanged(const QList<PasteboardItem>& items, qint64 changeCount) override;
    qint64 clear() override;
    bool ownsContents() const override;
    std::optional<qint64> ownerPid() override;
    bool handOverToManager(int timeoutMs) override;

    // Bytes above which a transfer to a requestor goes in pieces (INCR); tests lower it.
    void setIncrementalThreshold(int bytes);

    struct State;

private:
    explicit LinuxPasteboard(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

} // namespace platform
