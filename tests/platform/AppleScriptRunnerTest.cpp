#include "platform/desktop/SimAppleScriptRunner.h"

#include <gtest/gtest.h>

using platform::AppleScriptRunner;

TEST(AppleScriptRunner, LiteralsEscapeBackslashesThenQuotes) {
    EXPECT_EQ(AppleScriptRunner::literal(QString()), QStringLiteral("\"\""));
    EXPECT_EQ(AppleScriptRunner::literal(QStringLiteral("a\"b")), QStringLiteral("\"a\\\"b\""));
    EXPECT_EQ(AppleScriptRunner::literal(QStringLiteral("c:\\d\\\"")), QStringLiteral("\"c:\\\\d\\\\\\\"\""));
    EXPECT_EQ(AppleScriptRunner::literal(QStringLiteral("two\nlines")), QStringLiteral("\"two\nlines\""));
}

TEST(AppleScriptRunner, RunGivesTheOutputOrTheErrorMessage) {
    platform::SimAppleScriptRunner runner;
    runner.setOutcome(QStringLiteral("fails"), {false, -1728, QStringLiteral("Can’t get window 1."), {}});
    runner.setOutcome(QStringLiteral("no text"), {true, std::nullopt, {}, {}});
    runner.setOutcome(QStringLiteral("text"), {true, std::nullopt, {}, QStringLiteral("Finder")});

    EXPECT_EQ(runner.run(QStringLiteral("fails")), std::make_pair(false, QStringLiteral("Can’t get window 1.")));
    EXPECT_EQ(runner.run(QStringLiteral("no text")), std::make_pair(true, QString()));
    EXPECT_EQ(runner.run(QStringLiteral("text")), std::make_pair(true, QStringLiteral("Finder")));
    // Anything else does not compile here.
    EXPECT_EQ(runner.runDetailed(QStringLiteral("tell application \"Finder\" to quit")), AppleScriptRunner::Outcome{});

    EXPECT_FALSE(runner.consentToAutomate(QStringLiteral("org.gnome.Nautilus")));
    runner.setConsent(QStringLiteral("org.gnome.Nautilus"), true);
    EXPECT_TRUE(runner.consentToAutomate(QStringLiteral("org.gnome.Nautilus")));
    EXPECT_EQ(runner.consentsAsked().size(), 2);
}
