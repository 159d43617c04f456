#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <optional>

// One of the user's own shortcuts: a web address or search, a folder or file, or a script, reached
// by typing its name.
struct CommandBarLink {
    enum class Kind { link, place, script };

    QUuid id = QUuid::createUuid();
    QString name;
    Kind kind = Kind::link;
    QString destination;
    // A script also runs when only its name is typed.
    bool runsWithoutArgument = false;
    // A script runs from its row shortcut without opening the bar.
    bool runsDirectly = false;

    bool takesQuery() const;
    bool takesArgument() const { return kind == Kind::script || takesQuery(); }
    static QString rawValue(Kind kind);
    static QString symbolName(Kind kind);
    friend bool operator==(const CommandBarLink&, const CommandBarLink&) = default;
};

// The values a destination's placeholders stand for.
struct CommandBarLinkValues {
    QString query;
    QString clipboard;
    QString selection;
    QString date;
};

// The stored list of links (commandBarLinks, a JSON array) and the rules for using them.
namespace CommandBarLinks {

inline constexpr int limit = 60;
inline constexpr QStringView tokens[] = {u"{query}", u"{clipboard}", u"{selection}", u"{date}"};

// One unreadable object makes the whole list unreadable; links with a blank name or destination
// are dropped.
QList<CommandBarLink> decode(const std::optional<QByteArray>& stored);
std::optional<QByteArray> encode(const QList<CommandBarLink>& links);

// The words typed after the link's name, joined with single spaces.
std::optional<QString> trailingArgument(QStringView query, QStringView name);
QString rankingTitle(const QString& name, const QString& query);

// Each placeholder of the destination replaced once by its value; a value is never searched for
// placeholders itself. Web addresses get their values percent-encoded. Nothing when a place would
// be steered elsewhere: a value holding "/", "..", NUL or a control character. Nothing for a script
// whose path holds a placeholder: a script runs only the program its link names.
std::optional<QString> expand(QStringView destination, CommandBarLink::Kind kind, const CommandBarLinkValues& values);
std::optional<QUrl> url(CommandBarLink::Kind kind, QStringView expanded);
// Whether a place link filled from placeholders may be opened: never an executable file or a
// desktop entry, which opening would run.
bool isOpenablePlace(const QString& path);
std::optional<QString> revealPath(const CommandBarLink& link);

QList<std::pair<CommandBarLink, QString>> matchingScriptLinks(const QList<CommandBarLink>& links, QStringView query);
std::optional<std::pair<CommandBarLink, QString>> matchingScriptLink(const QList<CommandBarLink>& links,
                                                                     QStringView query);
std::optional<CommandBarLink> directRunScript(QStringView stableKey, const QList<CommandBarLink>& links);
std::optional<QString> resultText(QStringView output);

// The web address a typed text stands for: an http or https address, or a bare host name with a
// dot and a top-level domain of two or more letters, optionally with a port, path, query or
// fragment; no white space anywhere. "https://" is put in front of a bare host.
std::optional<QUrl> typedURL(QStringView text);

} // namespace CommandBarLinks

namespace platform {
class AlertSound;
} // namespace platform

namespace CommandBarLinks {

// Opens a web or place link with the desktop's opener, its placeholders filled; a link that
// expands to nothing usable is answered with the alert sound and opens nothing.
bool open(const CommandBarLink& link, const CommandBarLinkValues& values, platform::AlertSound& alert);

} // namespace CommandBarLinks
