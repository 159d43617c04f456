#include "linkcleaner/URLCleaning.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QUrl>
#include <algorithm>

namespace URLCleaning {

namespace {

const QString utmPrefix = QStringLiteral("utm_");

QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* name : list)
        out << QString::fromLatin1(name);
    return out;
}

struct Tables {
    QSet<QString> tracked;
    std::map<QString, QStringList> hosts;
    std::map<QString, QSet<QString>> hostSets;
};

const Tables& tables() {
    // Built once, on first use from any thread (a function-local static is initialised once).
    static const Tables t = [] {
        Tables t;
        for (const QString& name :
             names({"utm_source", "utm_medium", "utm_campaign", "utm_term", "utm_content", "utm_id", "utm_name",
                    "utm_reader", "utm_viz_id", "utm_pubreferrer", "fbclid", "gclid", "dclid", "gbraid", "wbraid",
                    "msclkid", "yclid", "mc_cid", "mc_eid", "igshid", "twclid", "ttclid", "li_fat_id", "mkt_tok",
                    "_hsenc", "_hsmi", "__twitter_impression", "fb_action_ids", "fb_action_types", "fb_source",
                    "mibextid"}))
            t.tracked.insert(name);
        const QStringList video = names({"si", "pp", "feature", "kw"});
        const QStringList twitter = names({"s", "t", "cn", "src", "refsrc", "ref_src", "ref_url"});
        t.hosts = {
            {QStringLiteral("youtube.com"), video},
            {QStringLiteral("youtu.be"), video},
            {QStringLiteral("twitter.com"), twitter},
            {QStringLiteral("x.com"), twitter},
            {QStringLiteral("instagram.com"), names({"igsh"})},
            {QStringLiteral("spotify.com"), names({"si"})},
            {QStringLiteral("reddit.com"),
             names({"correlation_id", "ref_campaign", "ref_source", "rdt", "share_id", "_branch_match_id",
                    "$deep_link", "$3p", "$original_url"})},
            {QStringLiteral("tiktok.com"),
             names({"u_code", "preview_pb", "_d", "_t", "_r", "timestamp", "user_id", "share_app_name",
                    "share_iid"})},
            {QStringLiteral("bilibili.com"),
             names({"spm_id_from", "from_spmid", "from_source", "share_source", "share_from", "share_medium",
                    "share_plat", "share_tag", "share_session_id", "msource", "refer_from", "seid", "unique_k",
                    "vd_source", "plat_id", "buvid", "bbid", "up_id", "is_story_h5", "timestamp", "ts",
                    "visit_id", "session_id", "broadcast_type", "is_room_feed"})},
            {QStringLiteral("xiaohongshu.com"),
             names({"xhsshare", "author_share", "xsec_source", "share_from_user_hidden", "shareredid", "share_id",
                    "exsource", "app_version", "app_platform", "apptime", "appuid"})},
        };
        for (const auto& [key, list] : t.hosts)
            t.hostSets[key] = QSet<QString>(list.begin(), list.end());
        return t;
    }();
    return t;
}

const std::set<QString>& setIn(const NameSets& sets, const QString& key) {
    static const std::set<QString> empty;
    const auto it = sets.find(key);
    return it == sets.end() ? empty : it->second;
}

bool hostMatches(const QString& host, const QString& key) {
    if (key.isEmpty())
        return false;
    return host == key || (host.size() > key.size() && host.endsWith(key) && host.at(host.size() - key.size() - 1) == u'.');
}

// Which names go on one host: the union of the all-sites names and the names of every site whose
// key the host matches, each less what is switched off where it was given; the "utm_" prefix rule
// on its own. Looked up name by name, so a clean builds no sets.
class Matcher {
public:
    Matcher(const QString& host, const Rules& rules)
        : m_rules(rules), m_globalOff(setIn(rules.disabled, allSites)), m_globalAdded(setIn(rules.added, allSites)),
          m_utmPrefix(!m_globalOff.count(utmWildcard)) {
        auto consider = [&](const QString& key) {
            if (hostMatches(host, key) && std::find(m_sites.begin(), m_sites.end(), key) == m_sites.end())
                m_sites.push_back(key);
        };
        for (const auto& [key, names] : tables().hosts)
            consider(key);
        for (const auto& [key, names] : rules.added)
            consider(key);
        for (const auto& [key, names] : rules.disabled)
            consider(key);
    }

    bool matches(const QString& lower) const {
        const bool utm = lower.startsWith(utmPrefix);
        if (utm && m_utmPrefix)
            return true;
        if (!m_globalOff.count(lower) && ((!utm && tables().tracked.contains(lower)) || m_globalAdded.count(lower)))
            return true;
        for (const QString& key : m_sites) {
            if (setIn(m_rules.disabled, key).count(lower))
                continue;
            const auto builtIn = tables().hostSets.find(key);
            if ((builtIn != tables().hostSets.end() && builtIn->second.contains(lower)) || setIn(m_rules.added, key).count(lower))
                return true;
        }
        return false;
    }

private:
    const Rules& m_rules;
    const std::set<QString>& m_globalOff;
    const std::set<QString>& m_globalAdded;
    bool m_utmPrefix;
    std::vector<QString> m_sites;
};

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The name as the link means it; none for a broken escape or bytes that are not UTF-8, which then
// match no rule.
std::optional<QString> decodedName(QStringView name) {
    if (!name.contains(u'%'))
        return name.toString();
    const QByteArray raw = name.toUtf8();
    QByteArray bytes;
    bytes.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            bytes += raw[i];
            continue;
        }
        if (i + 2 >= raw.size())
            return std::nullopt;
        const int high = hexValue(raw[i + 1]);
        const int low = hexValue(raw[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high * 16 + low);
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isSchemeText(QStringView scheme) {
    if (scheme.isEmpty() || !(scheme[0].isLetter() && scheme[0].unicode() < 0x80))
        return false;
    for (QChar c : scheme) {
        const char16_t u = c.unicode();
        const bool ok = (u < 0x80 && (c.isLetterOrNumber() || u == '+' || u == '-' || u == '.'));
        if (!ok)
            return false;
    }
    return true;
}

// The host of an authority ("user:pw@host:port", "[v6]:port"), validated; none when it is not one.
std::optional<QString> hostOf(QStringView authority) {
    const qsizetype at = authority.lastIndexOf(u'@');
    QStringView hostPort = at < 0 ? authority : authority.mid(at + 1);
    QStringView host;
    QStringView port;
    if (hostPort.startsWith(u'[')) {
        const qsizetype close = hostPort.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        host = hostPort.left(close + 1);
        QStringView rest = hostPort.mid(close + 1);
        if (!rest.isEmpty()) {
            if (rest[0] != u':')
                return std::nullopt;
            port = rest.mid(1);
        }
    } else {
        const qsizetype colon = hostPort.indexOf(u':');
        host = colon < 0 ? hostPort : hostPort.left(colon);
        port = colon < 0 ? QStringView() : hostPort.mid(colon + 1);
    }
    for (QChar c : port) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    if (port.size() > 5 || (!port.isEmpty() && port.toInt() > 65535))
        return std::nullopt;
    if (host.isEmpty())
        return std::nullopt;
    // A plain ASCII name needs no help; anything else (IPv6, international names, escapes) is
    // checked by QUrl.
    const bool plain = std::all_of(host.begin(), host.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
    });
    if (plain && !host.startsWith(u'.') && !host.contains(QStringLiteral("..")))
        return host.toString().toLower();
    QUrl check;
    check.setScheme(QStringLiteral("http"));
    check.setHost(host.startsWith(u'[') ? host.mid(1, host.size() - 2).toString() : host.toString(), QUrl::StrictMode);
    if (!check.isValid() || check.host().isEmpty())
        return std::nullopt;
    return check.host().toLower();
}

} // namespace

const QSet<QString>& trackedParameters() { return tables().tracked; }

const std::map<QString, QStringList>& hostParameters() { return tables().hosts; }

QStringList globalBuiltInNames() {
    QStringList rest;
    for (const QString& name : tables().tracked) {
        if (!name.startsWith(utmPrefix))
            rest << name;
    }
    std::sort(rest.begin(), rest.end());
    return QStringList{utmWildcard} + rest;
}

std::optional<Result> clean(const QString& text, const Rules& rules) {
    const QString link = text.trimmed();
    // One link, nothing around or inside it: a blank or control character means text that only
    // contains a link.
    for (QChar c : link) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    const qsizetype colon = link.indexOf(u':');
    if (colon <= 0 || !isSchemeText(QStringView(link).left(colon)))
        return std::nullopt;
    const QString scheme = link.left(colon).toLower();
    if (scheme != u"http" && scheme != u"https")
        return std::nullopt;
    if (!QStringView(link).mid(colon + 1).startsWith(u"//"))
        return std::nullopt;
    const qsizetype authorityStart = colon + 3;
    qsizetype authorityEnd = authorityStart;
    while (authorityEnd < link.size() && link[authorityEnd] != u'/' && link[authorityEnd] != u'?' &&
           link[authorityEnd] != u'#')
        ++authorityEnd;
    const std::optional<QString> host = hostOf(QStringView(link).mid(authorityStart, authorityEnd - authorityStart));
    if (!host)
        return std::nullopt;

    const qsizetype hash = link.indexOf(u'#', authorityEnd);
    const qsizetype question = link.indexOf(u'?', authorityEnd);
    if (question < 0 || (hash >= 0 && hash < question))
        return Result{link, {}};
    const qsizetype queryEnd = hash < 0 ? link.size() : hash;
    const QStringView query = QStringView(link).mid(question + 1, queryEnd - question - 1);

    const Matcher m(*host, rules);
    QStringList removed;
    QList<QStringView> kept;
    for (QStringView item : query.split(u'&')) {
        const qsizetype equals = item.indexOf(u'=');
        const std::optional<QString> name = decodedName(equals < 0 ? item : item.left(equals));
        if (name) {
            const QString lower = name->toLower();
            if (m.matches(lower)) {
                if (!removed.contains(*name))
                    removed << *name;
                continue;
            }
        }
        kept << item;
    }
    QString keptQuery;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (i > 0)
            keptQuery += u'&';
        keptQuery += kept[i];
    }
    QString url = link.left(question);
    if (!keptQuery.isEmpty())
        url += u'?' + keptQuery;
    url += QStringView(link).mid(queryEnd);
    return Result{url, removed};
}

Outcome outcome(const std::optional<Result>& result, const QString& input) {
    if (!result)
        return {Outcome::Kind::notAURL, {}};
    if (!result->removed.isEmpty())
        return {Outcome::Kind::removed, result->removed};
    if (result->url == input.trimmed())
        return {Outcome::Kind::unchanged, {}};
    return {Outcome::Kind::rewritten, {}};
}

} // namespace URLCleaning
