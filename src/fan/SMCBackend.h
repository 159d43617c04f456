#pragma once

#include <QtCore/QByteArray>
#include <cstdint>

// The four commands the sensor controller answers, numbered as the controller's own protocol
// numbers them.
enum class SMCCommand : std::uint8_t {
    readKey = 5,
    writeKey = 6,
    keyAtIndex = 8,
    keyInformation = 9,
};

// Outcome of one command: `transport` is the failure of the call itself (0 = it went through),
// `result` the controller's answer (0 = success).
struct SMCStatus {
    std::int32_t transport = 0;
    std::uint8_t result = 0;

    bool ok() const { return transport == 0 && result == 0; }
    static SMCStatus success() { return {}; }
    static SMCStatus transportFailure(std::int32_t status) { return {status, 0}; }
    static SMCStatus controllerFailure(std::uint8_t result) { return {0, result}; }
    bool operator==(const SMCStatus&) const = default;
};

// Result bytes of our controllers.
namespace SMCResult {
inline constexpr std::uint8_t unknownKey = 0x84;
inline constexpr std::uint8_t notWritable = 0x85;
inline constexpr std::uint8_t badSize = 0x86;
inline constexpr std::uint8_t badValue = 0x87;
inline constexpr std::uint8_t noValue = 0x88;
} // namespace SMCResult

// The controller behind SMCClient. Keys and types are four-character codes, first character in
// the most significant byte; "#KEY" reads the number of keys as a big-endian ui32.
class SMCBackend {
public:
    virtual ~SMCBackend() = default;

    // Reads `size` bytes of the key into `bytes`.
    virtual SMCStatus read(std::uint32_t key, std::uint32_t size, QByteArray& bytes) = 0;
    virtual SMCStatus write(std::uint32_t key, const QByteArray& bytes) = 0;
    // The code of the key at `index` (0 ..< the "#KEY" count).
    virtual SMCStatus keyAtIndex(std::uint32_t index, std::uint32_t& key) = 0;
    virtual SMCStatus keyInformation(std::uint32_t key, std::uint32_t& dataSize, std::uint32_t& dataType) = 0;
};
