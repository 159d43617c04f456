#pragma once

#include "platform/core/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace platform {

// Property lists as bytes, for the canonical QVariant values of the Plist namespace
// (UserDefaults.h). Writes XML; reads XML and binary ("bplist00") documents.
//
// What survives a trip through XML:
// - Int covers the whole signed 64-bit range; Bool, Int and Double come back as they went.
// - Double keeps every bit, including infinities and NaN, except the sign of -0.0.
// - Dates keep whole seconds (the XML form has no fraction); a date is written rounded down to
//   its second. Dates from year 1 to 9999 can be written.
// - Texts may hold any character except U+0000 (XML has no form for it). Control characters
//   other than tab, line feed and carriage return are written as they are: this reader takes
//   them back, strict XML readers refuse them.
// Binary documents keep dates to the millisecond (the resolution of QDateTime).
//
// XML is read only when it is well-formed, in UTF-8, and says exactly one thing: text after the
// root, a key without its value, a number with trailing junk or an unknown element make the whole
// document Malformed rather than partly read.
namespace PlistCodec {

enum class Error {
    Malformed,        // not a property list, or not a complete one
    TooDeep,          // arrays and dictionaries nested deeper than maximumDepth
    TooLarge,         // more bytes, or more values after shared objects are expanded, than allowed
    UnsupportedType,  // a value with no canonical form (a keyed-archive UID, a QVariant of another type)
    IntegerOutOfRange, // an integer above the signed 64-bit range
    DateOutOfRange,   // a date outside the years 1 to 9999, or not a number
    InvalidText,      // a text or key holding U+0000 or broken UTF-16
};

// Arrays and dictionaries nested deeper than this are refused both ways: the parser recurses
// once per level, and a small hostile file could otherwise exhaust the stack.
inline constexpr int maximumDepth = 512;

// Whether `bytes` start like a binary property list.
bool isBinary(const QByteArray& bytes);

// The XML property list of `value`; close forms (int, QStringList, local dates ...) are
// normalized first.
Result<QByteArray, Error> encodeXml(const QVariant& value);

// The canonical value of an XML or binary property list, whatever its root type.
Result<QVariant, Error> decode(const QByteArray& bytes);

QString describe(Error error);

} // namespace PlistCodec
} // namespace platform
