#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace platform {

// One representation offered on the clipboard: its type (an X11 target name such as UTF8_STRING or
// a MIME type such as image/png) and its bytes.
struct PasteboardItem {
    QString type;
    QByteArray data;
};

// The desktop's clipboard (the CLIPBOARD selection; the primary selection is never touched).
//
// Every call but changeCount() may wait on another application, so they run on the pasteboard
// queue only, never on the main thread. Reads give up after readTimeoutMs; a reply that comes
// later is dropped.
class Pasteboard {
public:
    static constexpr int readTimeoutMs = 5000;
    // A read of more bytes than this gives nothing: no caller keeps anything larger.
    static constexpr qint64 maxReadBytes = 64 * 1024 * 1024 + 1;

    // Type names the clipboard layer and its callers share.
    static inline const QString utf8Text = QStringLiteral("UTF8_STRING");
    static inline const QString plainTextUtf8 = QStringLiteral("text/plain;charset=utf-8");
    static inline const QString plainText = QStringLiteral("text/plain");
    static inline const QString png = QStringLiteral("image/png");
    static inline const QString tiff = QStringLiteral("image/tiff");
    static inline const QString uriList = QStringLiteral("text/uri-list");
    static inline const QString gnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
    static inline const QString mozUrl = QStringLiteral("text/x-moz-url");
    static inline const QString html = QStringLiteral("text/html");

    virtual ~Pasteboard() = default;

    // A number that changes with every change of the clipboard's owner or contents, ours included.
    // Safe on any thread.
    virtual qint64 changeCount() const = 0;

    // The types the owner offers; empty when nobody owns the clipboard or the owner does not answer.
    virtual QStringList types() = 0;
    // The bytes of one type; none when it is not offered, the owner does not answer or it is larger
    // than maxReadBytes.
    virtual std::optional<QByteArray> data(const QString& type) = 0;

    // Takes the clipboard with these representations and serves them until another application
    // takes it. Answers the change count that includes our own change, so that a poll seeing it
    // can tell the change as ours; none when the clipboard could not be taken.
    virtual std::optional<qint64> write(const QList<PasteboardItem>& items) = 0;
    // As write(), but only while the change count is still `changeCount`: contents someone copied
    // after that are never replaced. None when the count moved or the clipboard could not be taken.
    virtual std::optional<qint64> writeIfUnchanged(const QList<PasteboardItem>& items, qint64 changeCount) = 0;
    // Leaves the clipboard without an owner; the change count after that change.
    virtual qint64 clear() = 0;
    // Whether the contents on the clipboard now are ours.
    virtual bool ownsContents() const = 0;

    // The process of the clipboard's owner, where the window system knows it; none otherwise.
    virtual std::optional<qint64> ownerPid() = 0;

    // When we own the clipboard and a clipboard manager runs, asks it to keep a copy of our
    // contents, waiting at most `timeoutMs`; true when it confirmed.
    virtual bool handOverToManager(int timeoutMs) = 0;
};

} // namespace platform
