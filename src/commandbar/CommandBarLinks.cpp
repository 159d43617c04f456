#include "commandbar/CommandBarLinks.h"

#include "commandbar/CommandBarPreferences.h"
#include "commandbar/CommandBarSearch.h"
#include "commandbar/CommandBarText.h"
#include "core/text/SearchFolding.h"
#include "platform/ui/AlertSound.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

namespace {

using Kind = CommandBarLink::Kind;

constexpr std::array<std::pair<Kind, QStringView>, 3> kinds{{
    {Kind::link, u"link"},
    {Kind::place, u"place"},
    {Kind::script, u"script"},
}};

std::optional<Kind> kindNamed(const QString& raw) {
    for (const auto& [kind, name] : kinds) {
        if (name == raw)
            return kind;
    }
    return std::nullopt;
}

bool hasToken(QStringView text) {
    for (const QStringView token : CommandBarLinks::tokens) {
        if (text.contains(token))
            return true;
    }
    return false;
}

QString valueFor(qsizetype tokenIndex, const CommandBarLinkValues& values) {
    switch (tokenIndex) {
    case 0: return values.query;
    case 1: return values.clipboard;
    case 2: return values.selection;
    default: return values.date;
    }
}

// A value that would lead a place out of the folder its link names, or into another name.
bool steersPlace(const QString& value) {
    if (value.contains(u'/') || value.contains(u"..") || hasToken(value))
        return true;
    for (const QChar c : value) {
        if (c.unicode() == 0 || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Letters, marks and digits of any script and "-._~" stay; everything else is UTF-8 percent-encoded.
QString percentEncoded(const QString& value) {
    QString out;
    for (const char32_t c : value.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
                          category == QChar::Mark_Enclosing;
        if (QChar::isLetterOrNumber(c) || mark || c == u'-' || c == u'.' || c == u'_' || c == u'~') {
            out += QString::fromUcs4(&c, 1);
            continue;
        }
        for (const char byte : QString::fromUcs4(&c, 1).toUtf8())
            out += u'%' + QString::number(static_cast<uchar>(byte), 16).toUpper().rightJustified(2, u'0');
    }
    return out;
}

QString expandedHome(const QString& path) {
    if (path == u"~")
        return QDir::homePath();
    if (path.startsWith(u"~/"))
        return QDir::homePath() + path.mid(1);
    return path;
}

QString trimmedText(QStringView text) { return CommandBarSearch::trimmedSpacesAndTabs(text).toString(); }

} // namespace

bool CommandBarLink::takesQuery() const { return destination.contains(CommandBarLinks::tokens[0]); }

QString CommandBarLink::rawValue(Kind kind) {
    for (const auto& [k, name] : kinds) {
        if (k == kind)
            return name.toString();
    }
    return {};
}

QString CommandBarLink::symbolName(Kind kind) {
    switch (kind) {
    case Kind::link: return u"link"_qs;
    case Kind::place: return u"folder"_qs;
    case Kind::script: return u"terminal"_qs;
    }
    return {};
}

namespace CommandBarLinks {

QList<CommandBarLink> decode(const std::optional<QByteArray>& stored) {
    if (!stored)
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*stored, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QList<CommandBarLink> links;
    for (const QJsonValue& element : document.array()) {
        if (!element.isObject())
            return {};
        const QJsonObject object = element.toObject();
        const auto present = [&](QStringView key) {
            const QJsonValue v = object.value(key);
            return !v.isUndefined() && !v.isNull();
        };
        CommandBarLink link;
        for (const QStringView key : {u"id", u"name", u"kind", u"destination"}) {
            if (present(key) && !object.value(key).isString())
                return {};
        }
        for (const QStringView key : {u"runsWithoutArgument", u"runsDirectly"}) {
            if (present(key) && !object.value(key).isBool())
                return {};
        }
        if (present(u"id")) {
            link.id = QUuid::fromString(object.value(u"id").toString());
            if (link.id.isNull())
                return {};
        }
        if (present(u"kind")) {
            const std::optional<Kind> kind = kindNamed(object.value(u"kind").toString());
            if (!kind)
                return {};
            link.kind = *kind;
        }
        link.name = object.value(u"name").toString();
        link.destination = object.value(u"destination").toString();
        link.runsWithoutArgument = object.value(u"runsWithoutArgument").toBool();
        link.runsDirectly = object.value(u"runsDirectly").toBool();
        links.append(link);
    }
    QList<CommandBarLink> kept;
    for (const CommandBarLink& link : links) {
        if (!trimmedText(link.name).isEmpty() && !trimmedText(link.destination).isEmpty())
            kept.append(link);
    }
    return kept;
}

std::optional<QByteArray> encode(const QList<CommandBarLink>& links) {
    QJsonArray array;
    for (const CommandBarLink& link : links.mid(0, limit)) {
        array.append(QJsonObject{
            {u"id"_qs, link.id.toString(QUuid::WithoutBraces).toUpper()},
            {u"name"_qs, link.name},
            {u"kind"_qs, CommandBarLink::rawValue(link.kind)},
            {u"destination"_qs, link.destination},
            {u"runsWithoutArgument"_qs, link.runsWithoutArgument},
            {u"runsDirectly"_qs, link.runsDirectly},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QString> trailingArgument(QStringView query, QStringView name) {
    const QString n = SearchFolding::normalized(name);
    if (n.isEmpty() || !SearchFolding::normalized(query).startsWith(n + u' '))
        return std::nullopt;
    const QStringList queryWords = CommandBarText::words(query);
    const qsizetype nameWords = n.split(u' ', Qt::SkipEmptyParts).size();
    if (queryWords.size() <= nameWords)
        return std::nullopt;
    return queryWords.mid(nameWords).join(u' ');
}

QString rankingTitle(const QString& name, const QString& query) {
    return trailingArgument(query, name) ? query : name;
}

std::optional<QString> expand(QStringView destination, Kind kind, const CommandBarLinkValues& values) {
    if (kind == Kind::script && hasToken(destination))
        return std::nullopt;
    QString out;
    qsizetype i = 0;
    while (i < destination.size()) {
        bool replaced = false;
        for (qsizetype t = 0; t < qsizetype(std::size(tokens)) && !replaced; ++t) {
            if (!destination.mid(i).startsWith(tokens[t]))
                continue;
            const QString value = valueFor(t, values);
            if (kind == Kind::place && steersPlace(value))
                return std::nullopt;
            out += kind == Kind::link ? percentEncoded(value) : value;
            i += tokens[t].size();
            replaced = true;
        }
        if (!replaced)
            out += destination[i++];
    }
    return out;
}

std::optional<QUrl> url(Kind kind, QStringView expanded) {
    const QString text = trimmedText(expanded);
    if (text.isEmpty())
        return std::nullopt;
    switch (kind) {
    case Kind::link: {
        const QUrl direct(text, QUrl::StrictMode);
        if (direct.isValid() && !direct.scheme().isEmpty())
            return direct;
        const QUrl secure(u"https://"_qs + text, QUrl::StrictMode);
        return secure.isValid() ? std::optional<QUrl>(secure) : std::nullopt;
    }
    case Kind::place:
        return QUrl::fromLocalFile(expandedHome(text));
    case Kind::script:
        return std::nullopt;
    }
    return std::nullopt;
}

bool isOpenablePlace(const QString& path) {
    const QFileInfo info(path);
    for (const QString& name : {info.fileName(), QFileInfo(info.canonicalFilePath()).fileName()}) {
        if (name.endsWith(u".desktop", Qt::CaseInsensitive))
            return false;
    }
    return !(info.isFile() && info.isExecutable());
}

std::optional<QString> revealPath(const CommandBarLink& link) {
    if (link.kind != Kind::place)
        return std::nullopt;
    const QString text = trimmedText(link.destination);
    if (text.isEmpty() || hasToken(text))
        return std::nullopt;
    return expandedHome(text);
}

QList<std::pair<CommandBarLink, QString>> matchingScriptLinks(const QList<CommandBarLink>& links, QStringView query) {
    QList<std::pair<CommandBarLink, QString>> out;
    const QString folded = SearchFolding::normalized(query);
    for (const CommandBarLink& link : links) {
        if (link.kind != Kind::script)
            continue;
        if (const std::optional<QString> argument = trailingArgument(query, link.name)) {
            out.append({link, *argument});
            continue;
        }
        const QString name = SearchFolding::normalized(link.name);
        if (link.runsWithoutArgument && !name.isEmpty() && name == folded)
            out.append({link, QString()});
    }
    return out;
}

std::optional<std::pair<CommandBarLink, QString>> matchingScriptLink(const QList<CommandBarLink>& links,
                                                                     QStringView query) {
    std::optional<std::pair<CommandBarLink, QString>> best;
    qsizetype bestLength = -1;
    for (const auto& match : matchingScriptLinks(links, query)) {
        const qsizetype length = SearchFolding::clusterCount(SearchFolding::normalized(match.first.name));
        if (length > bestLength) {
            best = match;
            bestLength = length;
        }
    }
    return best;
}

std::optional<CommandBarLink> directRunScript(QStringView stableKey, const QList<CommandBarLink>& links) {
    const QStringView prefix = CommandBarPreferences::info(CommandBarSource::links).idPrefix;
    if (!stableKey.startsWith(prefix))
        return std::nullopt;
    const QUuid id = QUuid::fromString(stableKey.mid(prefix.size()));
    if (id.isNull())
        return std::nullopt;
    for (const CommandBarLink& link : links) {
        if (link.id == id)
            return link.kind == Kind::script && link.runsDirectly ? std::optional(link) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> resultText(QStringView output) {
    const QString text = output.trimmed().toString();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<QUrl> typedURL(QStringView typed) {
    const QString text = typed.trimmed().toString();
    if (text.isEmpty())
        return std::nullopt;
    // An optional http(s) scheme, a host, an optional port, then anything without white space.
    static const QRegularExpression shape(
        uR"(^(?:(https?)://)?([^\s/?#:@]+)(?::\d{1,5})?(?:[/?#]\S*)?$)"_qs,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Labels of letters, digits and inner hyphens, and a top-level domain of two or more letters.
    static const QRegularExpression dottedHost(uR"(^(?:[\p{L}\p{N}](?:[\p{L}\p{N}-]*[\p{L}\p{N}])?\.)+\p{L}{2,}$)"_qs,
                                               QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const bool hasScheme = match.capturedLength(1) > 0;
    if (!hasScheme && !dottedHost.match(match.captured(2)).hasMatch())
        return std::nullopt;
    const QUrl candidate(hasScheme ? text : u"https://"_qs + text, QUrl::StrictMode);
    const QString scheme = candidate.scheme().toLower();
    if (!candidate.isValid() || (scheme != u"http" && scheme != u"https") || candidate.host().isEmpty())
        return std::nullopt;
    return candidate;
}

bool open(const CommandBarLink& link, const CommandBarLinkValues& values, platform::AlertSound& alert) {
    const std::optional<QString> expanded = expand(link.destination, link.kind, values);
    const std::optional<QUrl> target = expanded ? url(link.kind, *expanded) : std::nullopt;
    const bool filled = hasToken(link.destination);
    if (!target || (link.kind == Kind::place && filled && !isOpenablePlace(target->toLocalFile()))) {
        alert.beep();
        return false;
    }
    const QString argument = target->isLocalFile() ? target->toLocalFile() : target->toString(QUrl::FullyEncoded);
    if (!QProcess::startDetached(u"xdg-open"_qs, {argument})) {
        alert.beep();
        return false;
    }
    return true;
}

} // namespace CommandBarLinks
