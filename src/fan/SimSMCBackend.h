#pragma once

#include "fan/SMCBackend.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <map>
#include <optional>
#include <utility>

// An in-memory controller: a key table in index order that a test or a demo fills. It answers
// like a real controller, including its refusals, and any single command can be made to fail.
class SimSMCBackend : public SMCBackend {
public:
    // Adds the key at the end of the index order, or replaces its type and bytes in place.
    void setKey(const QString& name, const QString& type, const QByteArray& bytes);
    void setKey(std::uint32_t code, const QString& type, const QByteArray& bytes);
    void removeKey(const QString& name);
    // The key's bytes as last set or written.
    std::optional<QByteArray> bytes(const QString& name) const;
    // Keys that refuse writes (the controller's "not writable").
    void setWritable(const QString& name, bool writable);

    // What "#KEY" reports instead of the table's size (none: the table's size).
    void setKeyCount(std::optional<std::uint32_t> count) { m_keyCountOverride = count; }
    // Makes `command` answer `status` for a key code (or, for keyAtIndex, an index).
    void failCommand(SMCCommand command, std::uint32_t target, SMCStatus status);
    void clearFailures() { m_failures.clear(); }

    int calls(SMCCommand command) const;
    int totalCalls() const;

    SMCStatus read(std::uint32_t key, std::uint32_t size, QByteArray& bytes) override;
    SMCStatus write(std::uint32_t key, const QByteArray& bytes) override;
    SMCStatus keyAtIndex(std::uint32_t index, std::uint32_t& key) override;
    SMCStatus keyInformation(std::uint32_t key, std::uint32_t& dataSize, std::uint32_t& dataType) override;

private:
    struct Entry {
        std::uint32_t code = 0;
        std::uint32_t type = 0;
        QByteArray bytes;
        bool writable = true;
    };

    Entry* find(std::uint32_t code);
    const Entry* find(std::uint32_t code) const;
    std::optional<SMCStatus> injected(SMCCommand command, std::uint32_t target);
    QByteArray keyCountBytes() const;

    QList<Entry> m_entries;
    std::optional<std::uint32_t> m_keyCountOverride;
    std::map<std::pair<SMCCommand, std::uint32_t>, SMCStatus> m_failures;
    std::map<SMCCommand, int> m_calls;
};
