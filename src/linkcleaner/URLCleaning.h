#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <map>
#include <optional>
#include <set>

// Tracking parameters and how a web link loses them: the built-in tables, the user's rules as the
// three settings strings hold them, the groups the settings page lists, and which clipboard
// contents may be replaced by a cleaned link. Pure and reentrant: the views call it on the main
// thread while the clipboard service calls it on the pasteboard queue.
namespace URLCleaning {

// The site key under which rules for every site are filed.
inline const QString allSites;
// Stands for every parameter whose lower-case name begins with "utm_".
inline const QString utmWildcard = QStringLiteral("utm_*");

// Site key to lower-case names. Ordered, so that stored forms and groups come out sorted.
using NameSets = std::map<QString, std::set<QString>>;

struct Rules {
    NameSets added;
    NameSets disabled;

    bool operator==(const Rules&) const = default;
    static Rules none() { return {}; }
};

struct Result {
    // The link with the tracking items taken out; everything else is the text as it was typed.
    QString url;
    // The removed names as the link spelled them (percent-decoded), each form once, in order.
    QStringList removed;

    bool operator==(const Result&) const = default;
};

struct Outcome {
    enum class Kind { notAURL, unchanged, rewritten, removed };
    Kind kind = Kind::notAURL;
    QStringList removed; // only for `removed`, never empty there

    bool operator==(const Outcome&) const = default;
};

// --- built-in tables

// The 31 all-sites names, "utm_…" ones included.
const QSet<QString>& trackedParameters();
// The ten site keys and their names, in the order each site lists them.
const std::map<QString, QStringList>& hostParameters();
// What the settings page lists for all sites: "utm_*", then the other all-sites names sorted.
QStringList globalBuiltInNames();

// --- cleaning

// The trimmed text as one http or https link without its tracking query items; none when the text
// is not such a link. Kept query items, and every part of the link but the query, stay byte for
// byte as typed, so an encoded "&", "=", "+" or "#" inside a value is never turned into a
// separator. A query left with no items loses its "?".
std::optional<Result> clean(const QString& text, const Rules& rules = Rules::none());
Outcome outcome(const std::optional<Result>& result, const QString& input);

// --- the user's rules and their stored forms

Rules rules(const std::optional<QString>& globalNames, const std::optional<QString>& siteNames,
            const std::optional<QString>& disabledNames);
std::set<QString> customParameters(const std::optional<QString>& value);
NameSets tokens(const std::optional<QString>& value);
QString storageValue(const std::set<QString>& names);
QString storageValue(const NameSets& tokens);

struct RuleGroup {
    struct Entry {
        QString name;
        bool isBuiltIn = false;
        bool isEnabled = true;
        bool operator==(const Entry&) const = default;
    };
    QString site;
    QList<Entry> entries;

    int enabledCount() const;
    bool operator==(const RuleGroup&) const = default;
};

// The all-sites group first, then every site that has names, by key.
QList<RuleGroup> ruleGroups(const Rules& rules);

// What the user typed as a parameter name or a site, normalised; none when it cannot be one.
std::optional<QString> parameterName(const QString& text);
std::optional<QString> siteKey(const QString& text);

// --- clipboard contents

// Whether contents offered under these X11 targets may be replaced by a cleaned link: text and
// links yes; concealed or transient contents, files and images never. `uriList` is what the owner
// gives as text/uri-list, read only when that target is offered.
bool canRewritePasteboard(const QStringList& types, const std::optional<QByteArray>& uriList = std::nullopt);

} // namespace URLCleaning
