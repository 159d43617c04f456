#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>
#include <variant>

// Version texts of releases and their order. Pure.
namespace UpdateServiceSupport {

// One dot-separated identifier of a pre-release: a number when the whole text is a signed decimal
// integer that fits 64 bits ("007" reads as 7), else the text itself.
class PrereleaseIdentifier {
public:
    static PrereleaseIdentifier fromText(const QString& text);

    bool isNumeric() const { return std::holds_alternative<qint64>(m_value); }
    // The printed form: the number in decimal, or the text.
    QString description() const;

    friend bool operator==(const PrereleaseIdentifier&, const PrereleaseIdentifier&) = default;
    // Numbers by value and before texts; texts in the file-name order of the user's locale
    // (case-insensitive, digit runs by value). Two texts of the same order are neither less.
    friend bool operator<(const PrereleaseIdentifier& a, const PrereleaseIdentifier& b);

private:
    std::variant<qint64, QString> m_value;
};

// major.minor.patch with optional pre-release identifiers; build metadata is dropped.
struct SemanticVersion {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 patch = 0;
    QList<PrereleaseIdentifier> prerelease;

    // Nothing when the text holds no version. Surrounding "v", "V" and white space are ignored;
    // core pieces that are not numbers are skipped ("1.x.3" is 1.3.0).
    static std::optional<SemanticVersion> fromRaw(const QString& raw);

    bool isPrerelease() const { return !prerelease.isEmpty(); }
    QString description() const;

    friend bool operator==(const SemanticVersion&, const SemanticVersion&) = default;
    // A pre-release comes before its release; identifiers decide position by position, and
    // fewer identifiers come first when all shared positions are equal.
    friend bool operator<(const SemanticVersion& a, const SemanticVersion& b);
    friend bool operator>(const SemanticVersion& a, const SemanticVersion& b) { return b < a; }
};

// A whole text read as a signed decimal integer in 64 bits ("+5", "-3", "007").
std::optional<qint64> decimalInteger(const QString& text);

} // namespace UpdateServiceSupport
