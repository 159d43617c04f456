#include "ProcessTestSupport.h"
#include "TestEnvironment.h"
#include "clipboard/ClipboardPasteboardReader.h"
#include "platform/pasteboard/LinuxPasteboard.h"

#include <QtCore/QBuffer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <csignal>
#include <gtest/gtest.h>

// The clipboard of the test desktop's X server, with xclip and a second connection of our own as
// the other applications that copy and paste.

namespace {

using platform::LinuxPasteboard;
using platform::Pasteboard;

bool haveXclip() { return !QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(); }

// xclip owning the clipboard in the foreground until someone else takes it.
struct XclipOwner {
    QProcess process;
    XclipOwner(Pasteboard& board, const QByteArray& data, const QString& type = {}) {
        QStringList args{QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet")};
        if (!type.isEmpty())
            args << QStringLiteral("-t") << type;
        process.start(QStringLiteral("xclip"), args);
        process.waitForStarted();
        process.write(data);
        // No event loop runs here: the bytes go out only while waited for.
        while (process.bytesToWrite() > 0 && process.waitForBytesWritten(10000)) {
        }
        process.closeWriteChannel();
        // The end of an earlier owner is a change too: wait for this one by its process.
        owning = processtest::waitFor([&] { return board.ownerPid() == process.processId(); });
    }
    ~XclipOwner() {
        if (process.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
            process.kill();
            process.waitForFinished(5000);
        }
    }
    bool owning = false;
};

// What xclip reads of the clipboard as `type`; none when it found nothing.
std::optional<QByteArray> xclipOut(const QString& type) {
    QProcess process;
    process.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                            QStringLiteral("-o"), QStringLiteral("-t"), type});
    if (!process.waitForFinished(15000) || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

QByteArray smallPNG() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

QByteArray largeText() {
    QByteArray text;
    text.reserve(1 << 20);
    for (int i = 0; text.size() < (1 << 20); ++i)
        text += QByteArray::number(i) + ' ';
    text.truncate(1 << 20);
    return text;
}

} // namespace

TEST(LinuxPasteboard, ReadsWhatOtherApplicationsCopy) {
    std::unique_ptr<LinuxPasteboard> board = LinuxPasteboard::open();
    QUORVELLE_REQUIRE(board != nullptr, "an X display with XFixes");
    QUORVELLE_REQUIRE(haveXclip(), "xclip");

    {
        XclipOwner owner(*board, "copied text");
        ASSERT_TRUE(owner.owning);
        EXPECT_TRUE(board->types().contains(Pasteboard::utf8Text));
        EXPECT_EQ(board->data(Pasteboard::utf8Text), QByteArray("copied text"));
        EXPECT_EQ(board->ownerPid(), owner.process.processId()) << "the owner's process through X-Resource";
        const auto content = ClipboardPasteboardReader::read(*board, true);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->text, QStringLiteral("copied text"));
    }
    {
        const QByteArray png = smallPNG();
        XclipOwner owner(*board, png, Pasteboard::png);
        ASSERT_TRUE(owner.owning);
        const auto content = ClipboardPasteboardReader::read(*board, true);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->kind, ClipboardCapturedContent::Kind::image);
        EXPECT_EQ(content->png, png);
        EXPECT_EQ(content->width, 4);
        EXPECT_EQ(content->height, 3);
    }
    {
        XclipOwner owner(*board, "file:///tmp/one.txt\nfile:///tmp/two%20words.txt\n", Pasteboard::uriList);
        ASSERT_TRUE(owner.owning);
        const auto content = ClipboardPasteboardReader::read(*board, true);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->paths, (QStringList{QStringLiteral("/tmp/one.txt"), QStringLiteral("/tmp/two words.txt")}));
    }
    {
        const QByteArray text = largeText();
        XclipOwner owner(*board, text);
        ASSERT_TRUE(owner.owning);
        EXPECT_EQ(board->data(Pasteboard::utf8Text), text);

        // The owner goes away: the clipboard changes and holds nothing.
        const qint64 before = board->changeCount();
        owner.process.kill();
        owner.process.waitForFinished(5000);
        ASSERT_TRUE(processtest::waitFor([&] { return board->changeCount() > before; }));
        EXPECT_TRUE(board->types().isEmpty());
    }
}

TEST(LinuxPasteboard, AHungOwnerCostsOneTimeOutAndNothingAfter) {
    std::unique_ptr<LinuxPasteboard> board = LinuxPasteboard::open();
    QUORVELLE_REQUIRE(board != nullptr, "an X display with XFixes");
    QUORVELLE_REQUIRE(haveXclip(), "xclip");
    XclipOwner hung(*board, "never answered");
    ASSERT_TRUE(hung.owning);
    ::kill(static_cast<pid_t>(hung.process.processId()), SIGSTOP);
    EXPECT_FALSE(board->data(Pasteboard::utf8Text)) << "given up at the read deadline";
    ::kill(static_cast<pid_t>(hung.process.processId()), SIGCONT);

    // Its late answer is dropped; the next copy reads as usual.
    XclipOwner next(*board, "next copy");
    ASSERT_TRUE(next.owning);
    EXPECT_EQ(board->data(Pasteboard::utf8Text), QByteArray("next copy"));
}

TEST(LinuxPasteboard, OurWritesReadBackByOthersWithTheirOwnChangeCounted) {
    std::unique_ptr<LinuxPasteboard> board = LinuxPasteboard::open();
    QUORVELLE_REQUIRE(board != nullptr, "an X display with XFixes");
    QUORVELLE_REQUIRE(haveXclip(), "xclip");
    board->setIncrementalThreshold(64 * 1024);

    const QByteArray png = smallPNG();
    const QByteArray text = largeText();
    struct Case {
        QList<platform::PasteboardItem> items;
        QString readAs;
        QByteArray expected;
    };
    const Case cases[] = {
        {{{Pasteboard::utf8Text, "written by us"}, {Pasteboard::plainText, "written by us"}}, Pasteboard::utf8Text,
         "written by us"},
        {{{Pasteboard::png, png}}, Pasteboard::png, png},
        {{{Pasteboard::uriList, "file:///tmp/a.txt\r\n"}}, Pasteboard::uriList, "file:///tmp/a.txt\r\n"},
        {{{Pasteboard::utf8Text, text}}, Pasteboard::utf8Text, text}, // in pieces
    };
    for (const Case& c : cases) {
        const std::optional<qint64> count = board->write(c.items);
        ASSERT_TRUE(count);
        EXPECT_EQ(*count, board->changeCount()) << "the answer includes our own change";
        EXPECT_TRUE(board->ownsContents());
        EXPECT_EQ(xclipOut(c.readAs), c.expected) << c.readAs.toStdString();
        EXPECT_EQ(board->changeCount(), *count) << "reading changes nothing";
        EXPECT_TRUE(xclipOut(QStringLiteral("TARGETS"))->contains(c.readAs.toUtf8()));
    }

    // Someone else takes it: we hear of it and serve nothing more.
    {
        XclipOwner other(*board, "taken");
        ASSERT_TRUE(other.owning);
        ASSERT_TRUE(processtest::waitFor([&] { return !board->ownsContents(); }));
    }
    board->write({{Pasteboard::utf8Text, "to be cleared"}});
    board->clear();
    EXPECT_FALSE(board->ownsContents());
    EXPECT_FALSE(xclipOut(Pasteboard::utf8Text));
}

TEST(LinuxPasteboard, OffersOfSeveralTypesFromAnotherOwner) {
    std::unique_ptr<LinuxPasteboard> board = LinuxPasteboard::open();
    std::unique_ptr<LinuxPasteboard> other = LinuxPasteboard::open();
    QUORVELLE_REQUIRE(board != nullptr && other != nullptr, "an X display with XFixes");
    other->setIncrementalThreshold(32 * 1024);

    // A password manager's secret is not read.
    other->write({{Pasteboard::utf8Text, "hunter2"}, {QStringLiteral("x-kde-passwordManagerHint"), "secret"}});
    ASSERT_TRUE(processtest::waitFor([&] { return !board->types().isEmpty(); }));
    EXPECT_FALSE(ClipboardPasteboardReader::read(*board, true));

    // A browser's link with its title: the title wins.
    const QString moz = QStringLiteral("https://example.com/page\nExample page");
    QByteArray utf16(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2);
    other->write({{Pasteboard::mozUrl, utf16}, {Pasteboard::utf8Text, "Example page"}});
    auto content = ClipboardPasteboardReader::read(*board, true);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->text, QStringLiteral("Example page"));
    other->write({{Pasteboard::mozUrl, utf16}, {Pasteboard::utf8Text, "example.com/page"}});
    content = ClipboardPasteboardReader::read(*board, true);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->text, QStringLiteral("https://example.com/page"));

    // A large offer arrives in pieces, whole.
    const QByteArray text = largeText();
    other->write({{Pasteboard::utf8Text, text}});
    EXPECT_EQ(board->data(Pasteboard::utf8Text), text);
}

TEST(LinuxPasteboard, AConditionalWriteNeverReplacesALaterCopy) {
    std::unique_ptr<LinuxPasteboard> board = LinuxPasteboard::open();
    std::unique_ptr<LinuxPasteboard> other = LinuxPasteboard::open();
    QUORVELLE_REQUIRE(board != nullptr && other != nullptr, "an X display with XFixes");

    other->write({{Pasteboard::utf8Text, "examined"}});
    ASSERT_TRUE(processtest::waitFor([&] { return board->data(Pasteboard::utf8Text) == QByteArray("examined"); }));
    const qint64 examined = board->changeCount();
    // Copied by someone else after the count was read: the write is refused, theirs stays.
    other->write({{Pasteboard::utf8Text, "copied later"}});
    EXPECT_FALSE(board->writeIfUnchanged({{Pasteboard::utf8Text, "cleaned"}}, examined));
    EXPECT_FALSE(board->ownsContents());
    EXPECT_EQ(board->data(Pasteboard::utf8Text), QByteArray("copied later"));

    // Nothing changed since: it takes the clipboard like write().
    const qint64 now = board->changeCount();
    const std::optional<qint64> count = board->writeIfUnchanged({{Pasteboard::utf8Text, "cleaned"}}, now);
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, board->changeCount());
    EXPECT_TRUE(board->ownsContents());
    EXPECT_EQ(other->data(Pasteboard::utf8Text), QByteArray("cleaned"));
}
