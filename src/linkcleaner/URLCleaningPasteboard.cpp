#include "linkcleaner/URLCleaning.h"

#include <QtCore/QMimeDatabase>

// Which clipboard contents a cleaned link may replace, judged by the X11 targets the owner offers.
namespace URLCleaning {

namespace {

// Text in the forms X11 applications offer it, links, and the targets every owner answers.
const QSet<QString>& plainTargets() {
    static const QSet<QString> set{
        QStringLiteral("UTF8_STRING"),   QStringLiteral("STRING"),         QStringLiteral("TEXT"),
        QStringLiteral("COMPOUND_TEXT"), QStringLiteral("text/x-moz-url"), QStringLiteral("_NETSCAPE_URL"),
        QStringLiteral("text/html"),     QStringLiteral("text/rtf"),       QStringLiteral("TARGETS"),
        QStringLiteral("TIMESTAMP"),     QStringLiteral("MULTIPLE"),       QStringLiteral("SAVE_TARGETS"),
    };
    return set;
}

// Password managers mark what they copy; files copied in a file manager are never a link to clean.
const QSet<QString>& untouchableTargets() {
    static const QSet<QString> set{
        QStringLiteral("x-kde-passwordManagerHint"),    QStringLiteral("org.nspasteboard.ConcealedType"),
        QStringLiteral("org.nspasteboard.TransientType"), QStringLiteral("x-special/gnome-copied-files"),
        QStringLiteral("application/x-kde-cutselection"),
    };
    return set;
}

bool listsFiles(const QByteArray& uriList) {
    for (const QByteArray& line : uriList.split('\n')) {
        const QByteArray uri = line.trimmed();
        if (!uri.startsWith('#') && uri.toLower().startsWith("file:"))
            return true;
    }
    return false;
}

} // namespace

bool canRewritePasteboard(const QStringList& types, const std::optional<QByteArray>& uriList) {
    if (types.isEmpty())
        return false;
    const QMimeDatabase mime;
    for (const QString& type : types) {
        if (plainTargets().contains(type) || type.startsWith(QStringLiteral("text/plain")))
            continue;
        if (untouchableTargets().contains(type) || type.startsWith(QStringLiteral("image/")))
            return false;
        if (type == QStringLiteral("text/uri-list")) {
            // Unread, it may list files as well as anything else.
            if (!uriList || listsFiles(*uriList))
                return false;
            continue;
        }
        const QMimeType known = mime.mimeTypeForName(type);
        if (!known.isValid())
            continue;
        if (!known.inherits(QStringLiteral("text/plain")))
            return false;
    }
    return true;
}

} // namespace URLCleaning
