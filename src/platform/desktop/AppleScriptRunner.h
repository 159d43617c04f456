#pragma once

#include <QtCore/QString>
#include <optional>
#include <utility>

namespace platform {

// Scripts that automate other applications. Linux has no such scripting host: only the simulation
// exists, and the features that automate other applications reach them through their own
// interfaces (D-Bus, the window manager) instead.
class AppleScriptRunner {
public:
    struct Outcome {
        bool ok = false;
        std::optional<int> errorNumber;
        QString message; // the error's message; empty on success
        QString output;  // the result as text on success

        bool operator==(const Outcome&) const = default;
    };

    virtual ~AppleScriptRunner() = default;

    // Runs on the calling thread; never throws.
    virtual Outcome runDetailed(const QString& source) = 0;
    // Whether this application may automate the one with that identity, asking the user when the
    // system has not decided yet (it can block until the user answers).
    virtual bool consentToAutomate(const QString& bundleID) = 0;

    // ok and the output, or not ok and the error's message.
    std::pair<bool, QString> run(const QString& source);

    // `text` as a string literal of the scripting language: backslashes doubled, then double
    // quotes escaped, then the whole in double quotes.
    static QString literal(const QString& text);
};

} // namespace platform
