#include "fan/SMCValueCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}

struct DecodeCase {
    const char* type;
    QByteArray bytes;
    std::optional<double> expected;
};

TEST(SMCValueCodecTest, DecodesEachTypeAndRefusesWrongSizesOrTypes) {
    const DecodeCase cases[] = {
        {"flt ", bytes({0x00, 0x00, 0x96, 0x45}), 4800},
        {"flt ", bytes({0x00, 0x00, 0x80, 0x7f}), std::nullopt}, // infinity
        {"flt ", bytes({0x00, 0x00, 0xc0, 0x7f}), std::nullopt}, // NaN
        {"flt ", bytes({0x00, 0x00, 0x96}), std::nullopt},
        {"fpe2", bytes({0x12, 0xc0}), 1200},
        {"sp78", bytes({0x2d, 0x80}), 45.5},
        {"sp78", bytes({0xff, 0x00}), -1},
        {"ui8 ", bytes({0xfe}), 254},
        {"ui8 ", bytes({0x01, 0x02}), std::nullopt},
        {"ui8", bytes({0x01}), std::nullopt},
        {"UI8 ", bytes({0x01}), std::nullopt},
        {"ui16", bytes({0x12, 0x34}), 0x1234},
        {"ui32", bytes({0x80, 0x00, 0x00, 0x01}), 2147483649.0},
        {"ioft", bytes({0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}), 1},
        {"ioft", bytes({0x00, 0x80, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}), 2.5},
        {"si16", bytes({0x00, 0x01}), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SMCValueCodec::decode(c.bytes, QString::fromLatin1(c.type)), c.expected)
            << c.type << " " << c.bytes.toHex().constData();
}

struct EncodeCase {
    double value;
    const char* type;
    int size;
    std::optional<QByteArray> expected;
};

TEST(SMCValueCodecTest, EncodesWritableTypesExactlyAndRefusesWhatTheyCannotHold) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const EncodeCase cases[] = {
        {4800, "flt ", 4, bytes({0x00, 0x00, 0x96, 0x45})},
        {-0.0, "flt ", 4, bytes({0x00, 0x00, 0x00, 0x00})},
        {1e39, "flt ", 4, std::nullopt},
        {3.4028235e38, "flt ", 4, bytes({0xff, 0xff, 0x7f, 0x7f})}, // rounds down to the largest float
        {inf, "flt ", 4, std::nullopt},
        {4800, "flt ", 2, std::nullopt},
        {1200.3, "fpe2", 2, bytes({0x12, 0xc1})},
        {0.125, "fpe2", 2, bytes({0x00, 0x01})}, // 0.5 rounds away from zero
        {16383.75, "fpe2", 2, bytes({0xff, 0xff})},
        {16384, "fpe2", 2, std::nullopt},
        {255, "ui8 ", 1, bytes({0xff})},
        {255.5, "ui8 ", 1, std::nullopt},
        {256, "ui8 ", 1, std::nullopt},
        {65535, "ui16", 2, bytes({0xff, 0xff})},
        {1200.5, "ui16", 2, std::nullopt},
        {65536, "ui16", 2, std::nullopt},
        {4294967295.0, "ui32", 4, bytes({0xff, 0xff, 0xff, 0xff})},
        {4294967296.0, "ui32", 4, std::nullopt},
        {45.5, "sp78", 2, std::nullopt},
        {1, "ioft", 8, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SMCValueCodec::encode(c.value, QString::fromLatin1(c.type), c.size), c.expected)
            << c.value << " as " << c.type;

    for (const char* type : {"flt ", "fpe2", "ui8 ", "ui16", "ui32"}) {
        const int size = QByteArray(type) == "ui8 " ? 1 : QByteArray(type) == "ui16" || QByteArray(type) == "fpe2" ? 2 : 4;
        for (const double value : {-1.0, nan, inf})
            EXPECT_EQ(SMCValueCodec::encode(value, QString::fromLatin1(type), size), std::nullopt) << value << " as " << type;
    }
}

} // namespace
