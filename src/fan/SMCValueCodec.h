#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

// Sensor-controller values: raw bytes of a four-character type to a number and back. Types with
// three letters carry a trailing blank ("flt ", "ui8 "); the byte count must be the type's own.
namespace SMCValueCodec {

// None for an unknown type, a byte count that is not the type's, or a float that is not finite.
std::optional<double> decode(const QByteArray& bytes, const QString& type);
// The bytes to write `value` into a key of `type` and `size`, or none when the value cannot be
// held exactly (integers never round) or the type is read-only ("sp78", "ioft").
std::optional<QByteArray> encode(double value, const QString& type, int size);

} // namespace SMCValueCodec
