#include "fan/SMCClient.h"
#include "fan/SimSMCBackend.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Key = SMCClient::Key;
using WriteError = SMCClient::WriteError;

const QByteArray float4800("\x00\x00\x96\x45", 4);

class SMCClientTest : public testing::Test {
protected:
    SMCClientTest() {
        auto backend = std::make_unique<SimSMCBackend>();
        sim = backend.get();
        client = SMCClient::open(std::move(backend));
    }

    SimSMCBackend* sim = nullptr;
    std::unique_ptr<SMCClient> client;
};

std::optional<WriteError> failure(const platform::Status<WriteError>& status) {
    return status.ok() ? std::nullopt : std::optional<WriteError>(status.error());
}

const auto acceptAll = [](const QString&) { return true; };

TEST_F(SMCClientTest, EnumeratesKeysInIndexOrderWithSizeAndType) {
    sim->setKey(QStringLiteral("Tp01"), QStringLiteral("flt "), float4800);
    sim->setKey(QStringLiteral("FNum"), QStringLiteral("ui8 "), QByteArray(1, 2));
    sim->setKey(0x41ff4243u, QStringLiteral("ui16"), QByteArray(2, 0));
    sim->setKey(QStringLiteral("Tg05"), QStringLiteral("flt "), float4800);

    EXPECT_EQ(client->keys(acceptAll), (QList<Key>{
        {0x54703031u, QStringLiteral("Tp01"), 4, QStringLiteral("flt ")},
        {0x464e756du, QStringLiteral("FNum"), 1, QStringLiteral("ui8 ")},
        {0x41ff4243u, QStringLiteral("????"), 2, QStringLiteral("ui16")},
        {0x54673035u, QStringLiteral("Tg05"), 4, QStringLiteral("flt ")},
    }));

    // A rejected name costs no key-information call.
    const int informationCalls = sim->calls(SMCCommand::keyInformation);
    const auto temperatures = client->keys([](const QString& name) { return name.startsWith(QLatin1Char('T')); });
    EXPECT_EQ(temperatures.size(), 2);
    EXPECT_EQ(sim->calls(SMCCommand::keyInformation) - informationCalls, 2);
}

TEST_F(SMCClientTest, SkipsIndicesWhoseCommandsFailAndKeepsTheRestInOrder) {
    for (const char* name : {"Tp01", "Tp05", "Tp09", "Tp0D"})
        sim->setKey(QString::fromLatin1(name), QStringLiteral("flt "), float4800);
    sim->failCommand(SMCCommand::keyAtIndex, 1, SMCStatus::controllerFailure(SMCResult::unknownKey));
    sim->failCommand(SMCCommand::keyInformation, SMCClient::fourCC(QStringLiteral("Tp09")), SMCStatus::transportFailure(-5));

    QStringList names;
    for (const Key& key : client->keys(acceptAll))
        names.append(key.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Tp01"), QStringLiteral("Tp0D")}));
}

TEST_F(SMCClientTest, NoKeyCountMeansNoKeysAndNoFurtherCalls) {
    sim->setKey(QStringLiteral("Tp01"), QStringLiteral("flt "), float4800);

    sim->setKeyCount(0);
    EXPECT_TRUE(client->keys(acceptAll).isEmpty());
    EXPECT_EQ(sim->totalCalls(), 1);

    sim->setKeyCount(std::nullopt);
    sim->failCommand(SMCCommand::readKey, SMCClient::fourCC(QStringLiteral("#KEY")), SMCStatus::controllerFailure(1));
    EXPECT_TRUE(client->keys(acceptAll).isEmpty());
    EXPECT_EQ(sim->totalCalls(), 2);
}

TEST_F(SMCClientTest, LooksUpKeysByName) {
    sim->setKey(QStringLiteral("PSTR"), QStringLiteral("flt "), float4800);

    EXPECT_EQ(client->key(QStringLiteral("PSTR")), (Key{0x50535452u, QStringLiteral("PSTR"), 4, QStringLiteral("flt ")}));
    EXPECT_EQ(client->key(QStringLiteral("PDTR")), std::nullopt);
}

TEST_F(SMCClientTest, ReadsOnlyKeysOfOneToThirtyTwoBytes) {
    QByteArray wide(32, 0);
    for (int i = 0; i < 32; ++i)
        wide[i] = char(i + 1);
    sim->setKey(QStringLiteral("WIDE"), QStringLiteral("ch8*"), wide);
    const Key key = *client->key(QStringLiteral("WIDE"));
    EXPECT_EQ(client->readBytes(key), wide);
    EXPECT_EQ(client->readValue(key), std::nullopt); // a type the codec does not know

    const int before = sim->totalCalls();
    for (const std::uint32_t size : {0u, 33u}) {
        Key odd = key;
        odd.dataSize = size;
        EXPECT_EQ(client->readBytes(odd), std::nullopt);
    }
    EXPECT_EQ(sim->totalCalls(), before);

    sim->setKey(QStringLiteral("F0Ac"), QStringLiteral("flt "), float4800);
    const Key speed = *client->key(QStringLiteral("F0Ac"));
    EXPECT_EQ(client->readValue(speed), 4800);
    sim->failCommand(SMCCommand::readKey, speed.code, SMCStatus::controllerFailure(SMCResult::noValue));
    EXPECT_EQ(client->readValue(speed), std::nullopt);
}

TEST_F(SMCClientTest, WriteErrorsTellPayloadControllerAndTransportApart) {
    sim->setKey(QStringLiteral("F0Tg"), QStringLiteral("flt "), QByteArray(4, 0));
    const Key target = *client->key(QStringLiteral("F0Tg"));

    const int before = sim->totalCalls();
    EXPECT_EQ(failure(client->writeBytes(QByteArray(3, 0), target)), WriteError::invalidPayload());
    Key oversized = target;
    oversized.dataSize = 33;
    EXPECT_EQ(failure(client->writeBytes(QByteArray(33, 0), oversized)), WriteError::invalidPayload());
    EXPECT_EQ(sim->totalCalls(), before);

    EXPECT_TRUE(client->writeBytes(float4800, target).ok());
    EXPECT_EQ(sim->bytes(QStringLiteral("F0Tg")), float4800);

    sim->failCommand(SMCCommand::writeKey, target.code, SMCStatus::controllerFailure(0x85));
    EXPECT_EQ(failure(client->writeBytes(float4800, target)), WriteError::controller(0x85));
    sim->failCommand(SMCCommand::writeKey, target.code, SMCStatus::transportFailure(-536870206));
    EXPECT_EQ(failure(client->writeBytes(float4800, target)), WriteError::transport(-536870206));
}

TEST_F(SMCClientTest, WritesValuesInTheKeysTypeOrRefusesThem) {
    sim->setKey(QStringLiteral("F0Tg"), QStringLiteral("flt "), QByteArray(4, 0));
    sim->setKey(QStringLiteral("F0md"), QStringLiteral("ui8 "), QByteArray(1, 0));
    sim->setKey(QStringLiteral("F0Mn"), QStringLiteral("ui16"), QByteArray(2, 0));
    const Key target = *client->key(QStringLiteral("F0Tg"));
    const Key mode = *client->key(QStringLiteral("F0md"));
    const Key minimum = *client->key(QStringLiteral("F0Mn"));

    EXPECT_TRUE(client->writeValue(4800, target).ok());
    EXPECT_EQ(sim->bytes(QStringLiteral("F0Tg")), float4800);
    EXPECT_TRUE(client->writeValue(1, mode).ok());
    EXPECT_EQ(sim->bytes(QStringLiteral("F0md")), QByteArray(1, 1));

    const int before = sim->totalCalls();
    const std::pair<double, Key> refused[] = {
        {300, mode}, {1.5, minimum}, {-1, target}, {std::numeric_limits<double>::infinity(), target}};
    for (const auto& [value, key] : refused)
        EXPECT_EQ(failure(client->writeValue(value, key)), WriteError::unsupportedType()) << value << " " << qPrintable(key.name);
    EXPECT_EQ(sim->totalCalls(), before);
}

TEST(SMCClientCodesTest, FourCharacterCodes) {
    EXPECT_EQ(SMCClient::fourCC(QStringLiteral("FNum")), 0x464e756du);
    EXPECT_EQ(SMCClient::fourCC(QStringLiteral("abcde")), SMCClient::fourCC(QStringLiteral("bcde")));
    EXPECT_EQ(SMCClient::fourCC(QStringLiteral("ab")), 0x6162u);
    EXPECT_EQ(SMCClient::fourCCString(0x464e756du), QStringLiteral("FNum"));
    EXPECT_EQ(SMCClient::fourCCString(0x666c7420u), QStringLiteral("flt "));
    EXPECT_EQ(SMCClient::fourCCString(0x54708030u), QStringLiteral("????"));
}

TEST(SMCClientOpenTest, NeedsABackend) { EXPECT_EQ(SMCClient::open(std::unique_ptr<SMCBackend>()), nullptr); }

} // namespace
