#include "fan/SMCValueCodec.h"

#include <QtCore/QtEndian>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace SMCValueCodec {

namespace {

std::uint8_t byteAt(const QByteArray& bytes, int i) { return static_cast<std::uint8_t>(bytes.at(i)); }

std::uint64_t bigEndian(const QByteArray& bytes) {
    std::uint64_t n = 0;
    for (int i = 0; i < bytes.size(); ++i)
        n = (n << 8) | byteAt(bytes, i);
    return n;
}

QByteArray bigEndianBytes(std::uint64_t n, int size) {
    QByteArray bytes(size, '\0');
    for (int i = size - 1; i >= 0; --i, n >>= 8)
        bytes[i] = static_cast<char>(n & 0xff);
    return bytes;
}

// A whole number in 0...limit, else none.
std::optional<QByteArray> encodeInteger(double value, double limit, int size) {
    if (value > limit || value != std::floor(value))
        return std::nullopt;
    return bigEndianBytes(static_cast<std::uint64_t>(value), size);
}

} // namespace

std::optional<double> decode(const QByteArray& bytes, const QString& type) {
    const auto size = bytes.size();
    if (type == QLatin1String("flt ") && size == 4) {
        const std::uint32_t bits = qFromLittleEndian<std::uint32_t>(bytes.constData());
        if ((bits & 0x7f800000u) == 0x7f800000u)
            return std::nullopt;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return static_cast<double>(value);
    }
    if (type == QLatin1String("fpe2") && size == 2)
        return static_cast<double>(bigEndian(bytes)) / 4.0;
    if (type == QLatin1String("sp78") && size == 2)
        return static_cast<double>(static_cast<std::int16_t>(bigEndian(bytes))) / 256.0;
    if (type == QLatin1String("ui8 ") && size == 1)
        return static_cast<double>(byteAt(bytes, 0));
    if ((type == QLatin1String("ui16") && size == 2) || (type == QLatin1String("ui32") && size == 4))
        return static_cast<double>(bigEndian(bytes));
    if (type == QLatin1String("ioft") && size == 8)
        return std::ldexp(static_cast<double>(qFromLittleEndian<std::uint64_t>(bytes.constData())), -16);
    return std::nullopt;
}

std::optional<QByteArray> encode(double value, const QString& type, int size) {
    if (!std::isfinite(value) || value < 0)
        return std::nullopt;
    if (value == 0)
        value = 0; // -0 is written as +0
    if (type == QLatin1String("flt ") && size == 4) {
        // Past the largest float by half a unit in the last place, rounding reaches infinity.
        if (value >= static_cast<double>(FLT_MAX) + std::ldexp(1.0, 127 - 24))
            return std::nullopt;
        const float single = value > static_cast<double>(FLT_MAX) ? FLT_MAX : static_cast<float>(value);
        std::uint32_t bits;
        std::memcpy(&bits, &single, sizeof bits);
        QByteArray bytes(4, '\0');
        qToLittleEndian(bits, bytes.data());
        return bytes;
    }
    if (type == QLatin1String("fpe2") && size == 2) {
        const double scaled = std::round(value * 4);
        if (scaled > 65535)
            return std::nullopt;
        return bigEndianBytes(static_cast<std::uint64_t>(scaled), 2);
    }
    if (type == QLatin1String("ui8 ") && size == 1)
        return encodeInteger(value, 255, 1);
    if (type == QLatin1String("ui16") && size == 2)
        return encodeInteger(value, 65535, 2);
    if (type == QLatin1String("ui32") && size == 4)
        return encodeInteger(value, 4294967295.0, 4);
    return std::nullopt;
}

} // namespace SMCValueCodec
