// The domain's contract, held by every store.

#include "TestEnvironment.h"
#include "platform/settings/LinuxUserDefaults.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QDateTime>
#include <QtTest/QSignalSpy>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

struct Store {
    const char* name;
    std::function<std::unique_ptr<UserDefaults>()> make;
};

void PrintTo(const Store& store, std::ostream* out) { *out << store.name; }

class UserDefaultsContract : public testing::TestWithParam<Store> {
protected:
    void SetUp() override { defaults = GetParam().make(); }
    std::unique_ptr<UserDefaults> defaults;
};

const QString key = QStringLiteral("switcherShortcut");

} // namespace

TEST_P(UserDefaultsContract, PersistentLookupIgnoresRegistrationsAndRemovalShowsTheDefaultAgain) {
    defaults->registerDefaults({{key, QStringLiteral("option:48")}});
    EXPECT_FALSE(defaults->persistentValue(key).isValid());
    EXPECT_FALSE(defaults->isStored(key));
    EXPECT_EQ(defaults->object(key), QStringLiteral("option:48"));

    ASSERT_TRUE(defaults->setValue(key, QStringLiteral("command:49")));
    EXPECT_EQ(defaults->persistentValue(key), QStringLiteral("command:49"));
    EXPECT_EQ(defaults->stringValue(key), QStringLiteral("command:49"));
    EXPECT_FALSE(defaults->persistentDomain().isEmpty());

    defaults->removeValue(key);
    EXPECT_FALSE(defaults->isStored(key));
    EXPECT_EQ(defaults->stringValue(key), QStringLiteral("option:48"));
    EXPECT_TRUE(defaults->persistentDomain().isEmpty());
}

TEST_P(UserDefaultsContract, TypedReadsOfAStoredValueOfTheWrongTypeGiveTheRegisteredDefault) {
    using Read = std::function<QVariant(const UserDefaults&, const QString&)>;
    const Read readBool = [](const UserDefaults& d, const QString& k) { return QVariant(d.boolValue(k)); };
    const Read readInt = [](const UserDefaults& d, const QString& k) { return QVariant(qlonglong(d.integerValue(k))); };
    const Read readDouble = [](const UserDefaults& d, const QString& k) { return QVariant(d.doubleValue(k)); };
    const Read readString = [](const UserDefaults& d, const QString& k) { return QVariant(d.stringValue(k).value_or("<none>")); };
    const Read readData = [](const UserDefaults& d, const QString& k) { return QVariant(d.dataValue(k).value_or("<none>")); };
    const Read readDate = [](const UserDefaults& d, const QString& k) { return QVariant(d.dateValue(k).value_or(QDateTime())); };
    const Read readStrings = [](const UserDefaults& d, const QString& k) {
        return QVariant(d.stringArrayValue(k).value_or(QStringList{"<none>"}));
    };
    const Read readMap = [](const UserDefaults& d, const QString& k) { return QVariant(d.dictionaryValue(k).value_or(QVariantMap())); };
    const QDateTime when(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);

    const struct {
        const char* name;
        QVariant registered; // invalid: nothing registered
        QVariant stored;
        Read read;
        QVariant expected;
    } cases[] = {
        {"Int 1 is not true", false, qlonglong(1), readBool, false},
        {"true is not Int 1", qlonglong(7), true, readInt, qlonglong(7)},
        {"Double is not Int", qlonglong(7), 2.5, readInt, qlonglong(7)},
        {"text is not Bool", true, QStringLiteral("false"), readBool, true},
        {"Int reads as Double", 1.5, qlonglong(3), readDouble, 3.0},
        {"text is not Double", 1.5, QStringLiteral("2.5"), readDouble, 1.5},
        {"Int is not text", QStringLiteral("system"), qlonglong(5), readString, QStringLiteral("system")},
        {"text is not Data", QByteArray("[]"), QStringLiteral("[]"), readData, QByteArray("[]")},
        {"Double is not Date", when, 1.0, readDate, when},
        {"array with an Int is no text list", QStringList{"a"}, QVariantList{QStringLiteral("b"), qlonglong(1)}, readStrings,
         QStringList{"a"}},
        {"array is not a dictionary", QVariantMap{{"k", "v"}}, QVariantList{}, readMap, QVariantMap{{"k", "v"}}},
        {"nothing registered: the empty value", QVariant(), QStringLiteral("x"), readInt, qlonglong(0)},
        {"nothing registered: no text", QVariant(), true, readString, QStringLiteral("<none>")},
        {"stored value of the right type wins", qlonglong(7), qlonglong(9), readInt, qlonglong(9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString k = QString::fromLatin1(c.name);
        if (c.registered.isValid())
            defaults->registerDefaults({{k, c.registered}});
        ASSERT_TRUE(defaults->setValue(k, c.stored));
        EXPECT_EQ(c.read(*defaults, k), c.expected);
        EXPECT_TRUE(Plist::equal(defaults->persistentValue(k), Plist::normalized(c.stored))); // left in place
    }
}

TEST_P(UserDefaultsContract, OneSignalPerMainQueueTurnAndNoneForEqualValues) {
    QSignalSpy spy(defaults.get(), &UserDefaults::valuesChanged);
    defaults->setValue(QStringLiteral("b"), true);
    for (int i = 0; i < 100; ++i)
        defaults->setValue(QStringLiteral("counter"), i);
    defaults->applyChanges({{QStringLiteral("a"), 1.5}, {QStringLiteral("b"), false}});
    defaults->removeValue(QStringLiteral("never stored"));
    EXPECT_EQ(spy.count(), 0); // not before the turn ends
    testsupport::drainMainQueue();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toStringList(), (QStringList{"b", "counter", "a"}));

    // Equal values change nothing; true after Int 1 is a change.
    defaults->setValue(QStringLiteral("counter"), 99);
    defaults->applyChanges({{QStringLiteral("a"), 1.5}, {QStringLiteral("b"), false}});
    testsupport::drainMainQueue();
    EXPECT_EQ(spy.count(), 1);
    defaults->setValue(QStringLiteral("one"), 1);
    testsupport::drainMainQueue();
    defaults->setValue(QStringLiteral("one"), true);
    testsupport::drainMainQueue();
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(2).at(0).toStringList(), QStringList{"one"});
    EXPECT_EQ(Plist::typeOf(defaults->persistentValue(QStringLiteral("one"))), Plist::Type::Bool);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, UserDefaultsContract,
    testing::Values(Store{"Sim", [] { return std::unique_ptr<UserDefaults>(new SimUserDefaults); }},
                    Store{"Linux",
                          [] {
                              return std::unique_ptr<UserDefaults>(
                                  new LinuxUserDefaults(testsupport::temporaryHome() + "/.config/test.plist"));
                          }}),
    [](const testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });

TEST(UserDefaultsValues, ValuesTheFileCannotHoldAreRefusedUpFront) {
    platform::SimUserDefaults defaults;
    const QVariant refused[] = {
        QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")),
        QString(QChar(0xD800)), // a lone surrogate
        QVariantMap{{QString(QChar(0)), 1}},
        QVariantList{QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC)},
        QVariant::fromValue(QPoint(1, 2)), // no property-list form
    };
    for (const QVariant& value : refused) {
        EXPECT_FALSE(defaults.setValue("key", value)) << value.typeName();
        EXPECT_FALSE(defaults.isStored("key"));
    }
    EXPECT_TRUE(defaults.setValue("key", QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC)));
}
