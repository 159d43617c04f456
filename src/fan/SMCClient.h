#pragma once

#include "platform/core/Result.h"
#include "platform/core/SystemRoot.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class SMCBackend;

// The one path to the machine's sensors and fans, spoken in four-character keys. Nothing is
// cached between calls: every call asks the backend again. Each user makes its own instance and
// calls it from one thread at a time; calls block until the backend answers.
class SMCClient {
public:
    struct Key {
        // Four-character code, first character in the most significant byte.
        std::uint32_t code = 0;
        QString name;
        std::uint32_t dataSize = 0;
        // As the controller reports it, trailing blanks kept ("flt ", "ui8 ").
        QString dataType;

        bool operator==(const Key&) const = default;
    };

    struct WriteError {
        enum class Kind { transport, controller, invalidPayload, unsupportedType };
        Kind kind = Kind::invalidPayload;
        // `transport`: the failed call's status.
        std::int32_t status = 0;
        // `controller`: the controller's non-zero result byte.
        std::uint8_t result = 0;

        static WriteError transport(std::int32_t status) { return {Kind::transport, status, 0}; }
        static WriteError controller(std::uint8_t result) { return {Kind::controller, 0, result}; }
        static WriteError invalidPayload() { return {Kind::invalidPayload, 0, 0}; }
        static WriteError unsupportedType() { return {Kind::unsupportedType, 0, 0}; }
        bool operator==(const WriteError&) const = default;
    };

    // The machine's sensors (hwmon under `root`); none when the machine has no sensor devices.
    static std::unique_ptr<SMCClient> open(const platform::SystemRoot& root = platform::SystemRoot::current());
    // A client over the given backend; none without one.
    static std::unique_ptr<SMCClient> open(std::unique_ptr<SMCBackend> backend);
    ~SMCClient();
    SMCClient(const SMCClient&) = delete;
    SMCClient& operator=(const SMCClient&) = delete;

    // The keys whose name `where` accepts, in the controller's index order; empty on failure.
    QList<Key> keys(const std::function<bool(const QString&)>& where) const;
    // None when the controller does not know the key.
    std::optional<Key> key(const QString& named) const;
    // Exactly `dataSize` bytes, or none.
    std::optional<QByteArray> readBytes(const Key& key) const;
    // The value decoded by the key's type, or none.
    std::optional<double> readValue(const Key& key) const;
    platform::Status<WriteError> writeBytes(const QByteArray& bytes, const Key& to) const;
    platform::Status<WriteError> writeValue(double value, const Key& to) const;

    // Name to code: the UTF-8 bytes folded in, so only the last four count.
    static std::uint32_t fourCC(const QString& name);
    // Code to name, most significant byte first; "????" when a byte is not ASCII.
    static QString fourCCString(std::uint32_t code);

private:
    explicit SMCClient(std::unique_ptr<SMCBackend> backend);
    std::optional<Key> keyInformation(std::uint32_t code, const QString& name) const;

    std::unique_ptr<SMCBackend> m_backend;
};
