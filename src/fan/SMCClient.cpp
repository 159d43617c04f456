#include "fan/SMCClient.h"

#include "fan/HwmonSMCBackend.h"
#include "fan/SMCBackend.h"
#include "fan/SMCValueCodec.h"

namespace {

constexpr std::uint32_t maximumDataSize = 32;

bool validSize(std::uint32_t size) { return size >= 1 && size <= maximumDataSize; }

} // namespace

std::unique_ptr<SMCClient> SMCClient::open(const platform::SystemRoot& root) {
    return open(HwmonSMCBackend::open(root));
}

std::unique_ptr<SMCClient> SMCClient::open(std::unique_ptr<SMCBackend> backend) {
    if (!backend)
        return nullptr;
    return std::unique_ptr<SMCClient>(new SMCClient(std::move(backend)));
}

SMCClient::SMCClient(std::unique_ptr<SMCBackend> backend) : m_backend(std::move(backend)) {}

SMCClient::~SMCClient() = default;

QList<SMCClient::Key> SMCClient::keys(const std::function<bool(const QString&)>& where) const {
    QByteArray countBytes;
    if (!m_backend->read(fourCC(QStringLiteral("#KEY")), 4, countBytes).ok() || countBytes.size() < 4)
        return {};
    std::uint32_t count = 0;
    for (int i = 0; i < 4; ++i)
        count = (count << 8) | static_cast<std::uint8_t>(countBytes.at(i));

    QList<Key> found;
    for (std::uint32_t index = 0; index < count; ++index) {
        std::uint32_t code = 0;
        if (!m_backend->keyAtIndex(index, code).ok())
            continue;
        const QString name = fourCCString(code);
        if (!where(name))
            continue;
        if (auto key = keyInformation(code, name))
            found.append(*key);
    }
    return found;
}

std::optional<SMCClient::Key> SMCClient::key(const QString& named) const {
    return keyInformation(fourCC(named), named);
}

std::optional<SMCClient::Key> SMCClient::keyInformation(std::uint32_t code, const QString& name) const {
    std::uint32_t dataSize = 0;
    std::uint32_t dataType = 0;
    if (!m_backend->keyInformation(code, dataSize, dataType).ok())
        return std::nullopt;
    return Key{code, name, dataSize, fourCCString(dataType)};
}

std::optional<QByteArray> SMCClient::readBytes(const Key& key) const {
    if (!validSize(key.dataSize))
        return std::nullopt;
    QByteArray bytes;
    if (!m_backend->read(key.code, key.dataSize, bytes).ok() || bytes.size() < qsizetype(key.dataSize))
        return std::nullopt;
    return bytes.left(key.dataSize);
}

std::optional<double> SMCClient::readValue(const Key& key) const {
    const auto bytes = readBytes(key);
    if (!bytes)
        return std::nullopt;
    return SMCValueCodec::decode(*bytes, key.dataType);
}

platform::Status<SMCClient::WriteError> SMCClient::writeBytes(const QByteArray& bytes, const Key& to) const {
    if (!validSize(to.dataSize) || bytes.size() != qsizetype(to.dataSize))
        return WriteError::invalidPayload();
    const SMCStatus status = m_backend->write(to.code, bytes);
    if (status.transport != 0)
        return WriteError::transport(status.transport);
    if (status.result != 0)
        return WriteError::controller(status.result);
    return {};
}

platform::Status<SMCClient::WriteError> SMCClient::writeValue(double value, const Key& to) const {
    const auto bytes = SMCValueCodec::encode(value, to.dataType, int(to.dataSize));
    if (!bytes)
        return WriteError::unsupportedType();
    return writeBytes(*bytes, to);
}

std::uint32_t SMCClient::fourCC(const QString& name) {
    std::uint32_t code = 0;
    for (const char byte : name.toUtf8())
        code = (code << 8) | static_cast<std::uint8_t>(byte);
    return code;
}

QString SMCClient::fourCCString(std::uint32_t code) {
    QString name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<std::uint8_t>(code >> shift);
        if (byte > 0x7f)
            return QStringLiteral("????");
        name.append(QChar(byte));
    }
    return name;
}
