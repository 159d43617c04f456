#pragma once

#include "settings/SettingsPage.h"
#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>
#include <optional>
#include <utility>

// One line the command bar can show, whatever it stands for. A row is a value: when something
// about it changes, its builder makes a new one.
struct CommandBarEntry {
    // What is drawn at the left of the row.
    struct Icon {
        enum class Kind { symbol, appIcon, clipboardImage, filePath };
        Kind kind = Kind::symbol;
        // The symbol's name, the application's path, the stored image's name or the file's path.
        QString value;

        static Icon symbol(QString name) { return {Kind::symbol, std::move(name)}; }
        static Icon appIcon(QString path) { return {Kind::appIcon, std::move(path)}; }
        static Icon clipboardImage(QString name) { return {Kind::clipboardImage, std::move(name)}; }
        static Icon filePath(QString path) { return {Kind::filePath, std::move(path)}; }
        friend bool operator==(const Icon&, const Icon&) = default;
    };

    // Why the row cannot work yet.
    struct Trouble {
        enum class Kind { needsSetup, needsPermission };
        Kind kind = Kind::needsPermission;
        // For needsSetup: the feature's title and the page where it is set up.
        QString featureTitle;
        SettingsPage page = SettingsPage::general;

        static Trouble needsSetup(QString featureTitle, SettingsPage page) {
            return {Kind::needsSetup, std::move(featureTitle), page};
        }
        static Trouble needsPermission() { return {}; }
        friend bool operator==(const Trouble&, const Trouble&) = default;
    };

    // A whole number the row takes, both ends included.
    struct NumericRange {
        qint64 lower = 0;
        qint64 upper = 0;
        friend bool operator==(const NumericRange&, const NumericRange&) = default;
    };

    // What running the row does; it receives the number typed for it, if any.
    using Run = std::function<void(std::optional<qint64>)>;

    // Every field, in order; builders pass each one. An absent stable key is the id.
    struct Fields {
        QString id;
        std::optional<QString> stableKey;
        QString title;
        QString subtitle;
        QString keywords;
        Icon icon;
        std::optional<GlobalShortcut> shortcut;
        std::optional<QString> menuShortcut;
        bool isActive = false;
        std::optional<Trouble> trouble;
        std::optional<NumericRange> numericRange;
        bool numericIsOptional = false;
        std::optional<QString> confirmationPrompt;
        std::optional<QString> answerValue;
        bool isAnswer = false;
        bool countsUsage = false;
        std::optional<QString> matchTitle;
        bool keepsBarOpen = false;
        bool takesArgument = false;
        std::optional<QString> revealPath;
        std::optional<QUrl> uninstallAppURL;
        Run run;
    };

    explicit CommandBarEntry(Fields fields);

    QString id;
    // Identity under which pins, aliases and row shortcuts find the row across rebuilds.
    QString stableKey;
    QString title;
    QString subtitle;
    QString keywords;
    Icon icon;
    std::optional<GlobalShortcut> shortcut;
    std::optional<QString> menuShortcut;
    bool isActive = false;
    std::optional<Trouble> trouble;
    std::optional<NumericRange> numericRange;
    bool numericIsOptional = false;
    std::optional<QString> confirmationPrompt;
    std::optional<QString> answerValue;
    // Answers (sums, conversions, dates) get no match highlighting.
    bool isAnswer = false;
    // Only rows that count usage are learned from and get the learned boosts.
    bool countsUsage = false;
    std::optional<QString> matchTitle;
    bool keepsBarOpen = false;
    bool takesArgument = false;
    std::optional<QString> revealPath;
    std::optional<QUrl> uninstallAppURL;
    Run run;

    bool canRevealInFileManager() const { return revealPath.has_value(); }
    bool usesPlateIcon() const { return icon.kind == Icon::Kind::symbol; }
    // Whether running the row by its key opens the bar to ask first: a question, a required
    // number, a feature still to set up or an uninstall to review. A missing permission alone
    // does not ask.
    bool needsPrompt() const;
    CommandBarEntry withSubtitle(const QString& text) const;
};

// One row while it is ranked: its position in the caller's list, its folded title and keywords,
// split into words once so that each keystroke only compares.
struct CommandBarCandidate {
    // A folded word and where its user-perceived characters start (empty when ASCII).
    struct Word {
        QString text;
        QList<qsizetype> starts;
        qsizetype length() const { return starts.isEmpty() ? text.size() : starts.size() - 1; }
        QStringView at(qsizetype i) const {
            return starts.isEmpty() ? QStringView(text).mid(i, 1)
                                    : QStringView(text).mid(starts[i], starts[i + 1] - starts[i]);
        }
    };

    // Folds `title` and `keywords` first.
    static CommandBarCandidate folding(int index, QStringView title, QStringView keywords, int priority, int boost);
    // The texts are folded already (the caller keeps them per row id).
    static CommandBarCandidate prefolded(int index, QString normalizedTitle, QString normalizedKeywords, int priority,
                                         int boost);

    int index = 0;
    QString normalizedTitle;
    QString normalizedKeywords;
    int priority = 0;
    int boost = 0;
    // The words of the title, then those of the keywords.
    QList<Word> words;

    static QList<Word> splitWords(QStringView normalized);
};
