#include "fan/SimSMCBackend.h"

#include "fan/SMCClient.h"

namespace {

const std::uint32_t keyCountCode = SMCClient::fourCC(QStringLiteral("#KEY"));

} // namespace

void SimSMCBackend::setKey(const QString& name, const QString& type, const QByteArray& bytes) {
    setKey(SMCClient::fourCC(name), type, bytes);
}

void SimSMCBackend::setKey(std::uint32_t code, const QString& type, const QByteArray& bytes) {
    if (Entry* entry = find(code)) {
        entry->type = SMCClient::fourCC(type);
        entry->bytes = bytes;
        return;
    }
    m_entries.append(Entry{code, SMCClient::fourCC(type), bytes, true});
}

void SimSMCBackend::removeKey(const QString& name) {
    const std::uint32_t code = SMCClient::fourCC(name);
    m_entries.removeIf([code](const Entry& entry) { return entry.code == code; });
}

std::optional<QByteArray> SimSMCBackend::bytes(const QString& name) const {
    if (const Entry* entry = find(SMCClient::fourCC(name)))
        return entry->bytes;
    return std::nullopt;
}

void SimSMCBackend::setWritable(const QString& name, bool writable) {
    if (Entry* entry = find(SMCClient::fourCC(name)))
        entry->writable = writable;
}

void SimSMCBackend::failCommand(SMCCommand command, std::uint32_t target, SMCStatus status) {
    m_failures[{command, target}] = status;
}

int SimSMCBackend::calls(SMCCommand command) const {
    const auto found = m_calls.find(command);
    return found == m_calls.end() ? 0 : found->second;
}

int SimSMCBackend::totalCalls() const {
    int total = 0;
    for (const auto& [command, count] : m_calls)
        total += count;
    return total;
}

SimSMCBackend::Entry* SimSMCBackend::find(std::uint32_t code) {
    for (Entry& entry : m_entries)
        if (entry.code == code)
            return &entry;
    return nullptr;
}

const SimSMCBackend::Entry* SimSMCBackend::find(std::uint32_t code) const {
    return const_cast<SimSMCBackend*>(this)->find(code);
}

std::optional<SMCStatus> SimSMCBackend::injected(SMCCommand command, std::uint32_t target) {
    ++m_calls[command];
    const auto failure = m_failures.find({command, target});
    if (failure == m_failures.end())
        return std::nullopt;
    return failure->second;
}

QByteArray SimSMCBackend::keyCountBytes() const {
    const std::uint32_t count = m_keyCountOverride.value_or(std::uint32_t(m_entries.size()));
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(count >> (24 - 8 * i));
    return bytes;
}

SMCStatus SimSMCBackend::read(std::uint32_t key, std::uint32_t size, QByteArray& bytes) {
    if (const auto failure = injected(SMCCommand::readKey, key))
        return *failure;
    const Entry* entry = find(key);
    const QByteArray stored = entry ? entry->bytes : key == keyCountCode ? keyCountBytes() : QByteArray();
    if (!entry && key != keyCountCode)
        return SMCStatus::controllerFailure(SMCResult::unknownKey);
    if (qsizetype(size) != stored.size())
        return SMCStatus::controllerFailure(SMCResult::badSize);
    bytes = stored;
    return SMCStatus::success();
}

SMCStatus SimSMCBackend::write(std::uint32_t key, const QByteArray& bytes) {
    if (const auto failure = injected(SMCCommand::writeKey, key))
        return *failure;
    Entry* entry = find(key);
    if (!entry)
        return SMCStatus::controllerFailure(key == keyCountCode ? SMCResult::notWritable : SMCResult::unknownKey);
    if (!entry->writable)
        return SMCStatus::controllerFailure(SMCResult::notWritable);
    if (bytes.size() != entry->bytes.size())
        return SMCStatus::controllerFailure(SMCResult::badSize);
    entry->bytes = bytes;
    return SMCStatus::success();
}

SMCStatus SimSMCBackend::keyAtIndex(std::uint32_t index, std::uint32_t& key) {
    if (const auto failure = injected(SMCCommand::keyAtIndex, index))
        return *failure;
    if (index >= std::uint32_t(m_entries.size()))
        return SMCStatus::controllerFailure(SMCResult::unknownKey);
    key = m_entries.at(index).code;
    return SMCStatus::success();
}

SMCStatus SimSMCBackend::keyInformation(std::uint32_t key, std::uint32_t& dataSize, std::uint32_t& dataType) {
    if (const auto failure = injected(SMCCommand::keyInformation, key))
        return *failure;
    if (const Entry* entry = find(key)) {
        dataSize = std::uint32_t(entry->bytes.size());
        dataType = entry->type;
        return SMCStatus::success();
    }
    if (key == keyCountCode) {
        dataSize = 4;
        dataType = SMCClient::fourCC(QStringLiteral("ui32"));
        return SMCStatus::success();
    }
    return SMCStatus::controllerFailure(SMCResult::unknownKey);
}
