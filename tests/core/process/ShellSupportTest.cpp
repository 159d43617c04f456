#include "core/process/BoundedProcessRunner.h"
#include "core/process/ShellSupport.h"

#include <gtest/gtest.h>

namespace {

// What /bin/sh makes of `text` as the words after "set --", one per NUL-ended piece.
QStringList shellWords(const QString& text) {
    const auto result = BoundedProcessRunner::run(QStringLiteral("/bin/sh"),
                                                  {QStringLiteral("-c"), QStringLiteral("set -- %1; printf '%s\\0' \"$@\"").arg(text)},
                                                  10, 1 << 20);
    EXPECT_EQ(result.status, 0) << result.output.toStdString();
    QStringList words = QString::fromUtf8(result.output).split(QChar(u'\0'));
    words.removeLast(); // after the last NUL
    return words;
}

TEST(ShellSupport, QuotedWordsReachTheShellByteForByte) {
    struct Case {
        QString word;
        QString quoted;
    };
    const Case cases[] = {
        {QStringLiteral("plain"), QStringLiteral("'plain'")},
        {QString(), QStringLiteral("''")},
        {QStringLiteral("it's"), QStringLiteral("'it'\\''s'")},
        {QStringLiteral("'"), QStringLiteral("''\\'''")},
        {QStringLiteral("say \"hi\""), QStringLiteral("'say \"hi\"'")},
        {QStringLiteral("back\\slash\\"), QStringLiteral("'back\\slash\\'")},
        {QStringLiteral("two\nlines\n"), QStringLiteral("'two\nlines\n'")},
        {QStringLiteral("$(touch /tmp/quorvelle-pwned)"), QStringLiteral("'$(touch /tmp/quorvelle-pwned)'")},
        {QStringLiteral("`id`"), QStringLiteral("'`id`'")},
        {QStringLiteral("$HOME ${PATH} $1"), QStringLiteral("'$HOME ${PATH} $1'")},
        {QStringLiteral("*.txt ~ ; | & > < ( ) { } !"), QStringLiteral("'*.txt ~ ; | & > < ( ) { } !'")},
        {QStringLiteral("-n"), QStringLiteral("'-n'")},
        {QStringLiteral("\ttab and naïve 日本"), QStringLiteral("'\ttab and naïve 日本'")},
    };
    QStringList words;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        const auto quoted = ShellSupport::quoted(c.word);
        ASSERT_TRUE(quoted);
        EXPECT_EQ(*quoted, c.quoted);
        EXPECT_EQ(shellWords(*quoted), QStringList{c.word});
        words << c.word;
    }
    const auto line = ShellSupport::commandLine(words);
    ASSERT_TRUE(line);
    EXPECT_EQ(shellWords(*line), words);
}

TEST(ShellSupport, AWordWithANulCannotBeQuoted) {
    const QString withNul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    EXPECT_FALSE(ShellSupport::quoted(withNul));
    EXPECT_FALSE(ShellSupport::commandLine({QStringLiteral("ok"), withNul}));
    EXPECT_EQ(ShellSupport::commandLine({}), QString());
}

} // namespace
