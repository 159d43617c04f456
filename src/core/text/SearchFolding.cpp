#include "core/text/SearchFolding.h"

#include <QtCore/QChar>

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <memory>

namespace SearchFolding {

namespace {

// U+00AD (soft hyphen) is the first format character; below it nothing needs looking at.
constexpr char16_t firstFormatUnit = 0x00AD;

bool isAscii(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool hasFormatCharacter(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < firstFormatUnit)
            continue;
        char32_t codePoint = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(unit, text[++i].unicode());
        if (u_charType(static_cast<UChar32>(codePoint)) == U_FORMAT_CHAR)
            return true;
    }
    return false;
}

// Format characters dropped, full- and half-width forms made ordinary, in one pass.
icu::UnicodeString strippedAndWidened(QStringView text) {
    const bool dropFormats = hasFormatCharacter(text);
    icu::UnicodeString out;
    const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(text.utf16()),
                                    static_cast<int32_t>(text.size()));
    for (int32_t i = 0; i < source.length();) {
        const UChar32 c = source.char32At(i);
        i += U16_LENGTH(c);
        if (dropFormats && u_charType(c) == U_FORMAT_CHAR)
            continue;
        const auto tag = static_cast<UDecompositionType>(u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE));
        if (tag == U_DT_WIDE || tag == U_DT_NARROW) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
            icu::UnicodeString mapping;
            if (U_SUCCESS(status) && nfkd->getDecomposition(c, mapping)) {
                out.append(mapping);
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

QString toQString(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString foldedAscii(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar* data = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        data[i] = QChar(unit >= u'A' && unit <= u'Z' ? unit + 32 : unit);
    }
    return out;
}

// Runs of white space made one space, none at either end.
QString collapsedSpaces(QStringView text) {
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace()) {
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace) {
            out += u' ';
            pendingSpace = false;
        }
        out += c;
    }
    return out;
}

} // namespace

QString folded(QStringView text) {
    if (isAscii(text))
        return foldedAscii(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text.toString().toCaseFolded();
    const icu::UnicodeString caseFolded = strippedAndWidened(text).foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString decomposed = nfd->normalize(caseFolded, status);
    icu::UnicodeString stripped;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        if (u_charType(c) != U_NON_SPACING_MARK)
            stripped.append(c);
    }
    const icu::UnicodeString composed = nfc->normalize(stripped, status);
    return U_SUCCESS(status) ? toQString(composed) : toQString(stripped);
}

QString normalized(QStringView text) {
    if (isAscii(text))
        return collapsedSpaces(foldedAscii(text));
    return collapsedSpaces(folded(text).toLower());
}

bool contains(QStringView text, QStringView part) { return folded(text).contains(folded(part)); }

QList<qsizetype> clusterStarts(QStringView text) {
    if (isAscii(text) && !text.contains(u"\r\n"))
        return {};
    // One iterator per thread: creating one loads the break rules, which costs more than using it.
    thread_local std::unique_ptr<icu::BreakIterator> iterator;
    UErrorCode status = U_ZERO_ERROR;
    if (!iterator)
        iterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    QList<qsizetype> starts;
    if (!iterator || U_FAILURE(status)) {
        for (qsizetype i = 0; i <= text.size(); ++i)
            starts.append(i);
        return starts;
    }
    const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(text.utf16()),
                                    static_cast<int32_t>(text.size()));
    iterator->setText(source);
    for (int32_t at = iterator->first(); at != icu::BreakIterator::DONE; at = iterator->next())
        starts.append(at);
    return starts;
}

qsizetype clusterCount(QStringView text) {
    const QList<qsizetype> starts = clusterStarts(text);
    return starts.isEmpty() ? text.size() : starts.size() - 1;
}

} // namespace SearchFolding
