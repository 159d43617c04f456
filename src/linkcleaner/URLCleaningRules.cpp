#include "linkcleaner/URLCleaning.h"

#include <QtCore/QRegularExpression>
#include <algorithm>

// The user's rules: three settings strings read leniently and written in one canonical form.
namespace URLCleaning {

namespace {

bool isLineBreak(QChar c) {
    switch (c.unicode()) {
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

// Pieces between commas and line breaks (CR LF leaves an empty piece between, which goes), trimmed.
QStringList split(const std::optional<QString>& value) {
    QStringList pieces;
    if (!value)
        return pieces;
    QString piece;
    auto flush = [&] {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces << trimmed;
        piece.clear();
    };
    for (QChar c : *value) {
        if (c == u',' || isLineBreak(c))
            flush();
        else
            piece += c;
    }
    flush();
    return pieces;
}

void dropEmpty(NameSets& sets) {
    std::erase_if(sets, [](const auto& entry) { return entry.second.empty(); });
}

RuleGroup group(const QString& site, const QStringList& builtIn, const Rules& rules) {
    static const std::set<QString> none;
    const auto off = rules.disabled.find(site);
    const std::set<QString>& disabled = off == rules.disabled.end() ? none : off->second;
    const auto on = rules.added.find(site);
    const std::set<QString>& added = on == rules.added.end() ? none : on->second;
    RuleGroup g{site, {}};
    for (const QString& name : builtIn)
        g.entries.append({name, true, !disabled.count(name)});
    for (const QString& name : added) {
        if (!builtIn.contains(name))
            g.entries.append({name, false, !disabled.count(name)});
    }
    return g;
}

bool containsAny(const QString& text, QStringView characters) {
    return std::any_of(text.begin(), text.end(), [&](QChar c) { return characters.contains(c) || c.isSpace(); });
}

} // namespace

std::set<QString> customParameters(const std::optional<QString>& value) {
    std::set<QString> names;
    for (const QString& piece : split(value))
        names.insert(piece.toLower());
    return names;
}

NameSets tokens(const std::optional<QString>& value) {
    NameSets sets;
    for (const QString& piece : split(value)) {
        const qsizetype bar = piece.indexOf(u'|');
        if (bar < 0)
            continue;
        const QString name = piece.mid(bar + 1).toLower();
        if (name.isEmpty())
            continue;
        sets[piece.left(bar).toLower()].insert(name);
    }
    return sets;
}

Rules rules(const std::optional<QString>& globalNames, const std::optional<QString>& siteNames,
            const std::optional<QString>& disabledNames) {
    Rules r;
    r.added = tokens(siteNames);
    r.added[allSites] = customParameters(globalNames);
    dropEmpty(r.added);
    r.disabled = tokens(disabledNames);
    dropEmpty(r.disabled);
    return r;
}

QString storageValue(const std::set<QString>& names) {
    QStringList list(names.begin(), names.end());
    return list.join(QStringLiteral(", "));
}

QString storageValue(const NameSets& sets) {
    QStringList list;
    for (const auto& [site, names] : sets) {
        for (const QString& name : names)
            list << site + u'|' + name;
    }
    return list.join(u',');
}

int RuleGroup::enabledCount() const {
    return int(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.isEnabled; }));
}

QList<RuleGroup> ruleGroups(const Rules& rules) {
    std::set<QString> keys;
    for (const auto& [key, list] : hostParameters())
        keys.insert(key);
    for (const auto& [key, set] : rules.added)
        keys.insert(key);
    for (const auto& [key, set] : rules.disabled)
        keys.insert(key);
    keys.erase(allSites);

    QList<RuleGroup> groups{group(allSites, globalBuiltInNames(), rules)};
    for (const QString& key : keys) {
        const auto builtIn = hostParameters().find(key);
        QStringList names = builtIn == hostParameters().end() ? QStringList() : builtIn->second;
        std::sort(names.begin(), names.end());
        groups << group(key, names, rules);
    }
    groups.removeIf([](const RuleGroup& g) { return g.entries.isEmpty(); });
    return groups;
}

std::optional<QString> parameterName(const QString& text) {
    const QString name = text.trimmed().toLower();
    if (name.isEmpty() || containsAny(name, u"|,&="))
        return std::nullopt;
    return name;
}

std::optional<QString> siteKey(const QString& text) {
    QString key = text.trimmed().toLower();
    const qsizetype scheme = key.indexOf(QStringLiteral("://"));
    if (scheme >= 0)
        key = key.mid(scheme + 3);
    const qsizetype end = key.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (end >= 0)
        key.truncate(end);
    if (key.startsWith(QStringLiteral("www.")))
        key.remove(0, 4);
    if (!key.contains(u'.') || key.startsWith(u'.') || key.endsWith(u'.') || containsAny(key, u"|,"))
        return std::nullopt;
    return key;
}

} // namespace URLCleaning
