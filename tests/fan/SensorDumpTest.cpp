#include "fan/SensorDump.h"
#include "fan/SMCClient.h"
#include "fan/SimSMCBackend.h"

#include <QtCore/QTextStream>
#include <gtest/gtest.h>

#include <cstring>

namespace {

QByteArray floatBytes(float value) {
    QByteArray bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

class SensorDumpTest : public testing::Test {
protected:
    SensorDumpTest() {
        auto backend = std::make_unique<SimSMCBackend>();
        sim = backend.get();
        client = SMCClient::open(std::move(backend));
    }

    QString dump(CPUTemperaturePlatform platform, int expectedStatus = 0) {
        QString text;
        QTextStream out(&text);
        EXPECT_EQ(SensorDump::run(out, client.get(), platform), expectedStatus);
        return text;
    }

    void set(const char* name, float celsius) {
        sim->setKey(QString::fromLatin1(name), QStringLiteral("flt "), floatBytes(celsius));
    }

    SimSMCBackend* sim = nullptr;
    std::unique_ptr<SMCClient> client;
};

TEST_F(SensorDumpTest, ListsPlausibleTemperatureKeysSortedWithTheirRoles) {
    set("Tp0T", 60);
    set("Tp01", 45.5);
    set("Tg05", 70.25);
    set("TB1T", 30);
    set("TBXT", 30);  // not a battery key
    set("Tf09", 50);  // never listed
    set("Ts0P", 40);  // not a CPU, GPU or battery key
    set("Te05", 1);   // bounds are exclusive
    set("Te06", 125);
    set("Tp05", 1.01f);
    set("Tp09", 124.99f);
    set("Tg0X", 55);
    sim->failCommand(SMCCommand::readKey, SMCClient::fourCC(QStringLiteral("Tg0X")), SMCStatus::controllerFailure(1));
    sim->setKey(QStringLiteral("Tp0a"), QStringLiteral("sp78"), QByteArray("\x2d\x80", 2));

    EXPECT_EQ(dump(CPUTemperaturePlatform::appleM2Family),
              QString::fromUtf8("component    key   type   °C\n"
                                "battery      TB1T  flt    30.00\n"
                                "gpu          Tg05  flt    70.25\n"
                                "cpu-core     Tp01  flt    45.50\n"
                                "cpu-core     Tp05  flt     1.01\n"
                                "cpu-core     Tp09  flt   124.99\n"
                                "cpu-aux      Tp0T  flt    60.00\n"
                                "cpu-aux      Tp0a  sp78   45.50\n"));

    const QString generic = dump(CPUTemperaturePlatform::generic);
    EXPECT_TRUE(generic.contains(QStringLiteral("\ncpu          Tp0T  flt    60.00\n")));
    EXPECT_FALSE(generic.contains(QStringLiteral("cpu-")));
}

TEST_F(SensorDumpTest, WithoutKeysOnlyTheHeader) {
    set("F0Ac", 1200);
    EXPECT_EQ(dump(CPUTemperaturePlatform::generic), QString::fromUtf8("component    key   type   °C\n"));
}

TEST_F(SensorDumpTest, WithoutAClientReportsUnavailable) {
    client.reset();
    EXPECT_EQ(dump(CPUTemperaturePlatform::generic, 1), QStringLiteral("AppleSMC unavailable\n"));
}

} // namespace
