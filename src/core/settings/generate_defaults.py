#!/usr/bin/env python3
"""Generates the settings key names and registered defaults from data/settings/keys.tsv.

The table has one line per key, tab separated, after a header line:

    constant  key  type  registered  default  area

- constant: the name of the constant in `DefaultsKey` (usually the key itself).
- key: the key string in the defaults domain.
- type: Bool, Int, Double, String, "String list", "String map" or Data; keys without a
  registered value may also be "Int list", "String-to-Double map", list, dictionary or
  "earlier form" (an old key read only to carry its value over).
- registered: yes or no.
- default: the registered value as a JSON literal, empty when not registered. Data is written
  as {"data":"<base64>"}; a Double may be written without a fraction ("5" is 5.0).
- area: the feature area the key belongs to.

Writes DefaultsKey.h and DefaultsTable.cpp into the output folder. Any fault in the table
(duplicate key or constant, unknown type, a default that is not of its type) stops the build.
"""

import argparse
import base64
import binascii
import json
import os
import re
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "cmake" / "codegen"))
from codegen_common import CPP_KEYWORDS, IDENTIFIER, write_if_changed  # noqa: E402

COLUMNS = ["constant", "key", "type", "registered", "default", "area"]
REGISTERED_TYPES = {"Bool", "Int", "Double", "String", "String list", "String map", "Data"}
UNREGISTERED_TYPES = REGISTERED_TYPES | {
    "Int list", "String-to-Double map", "list", "dictionary", "earlier form"}
KEY = re.compile(r"^[a-z][A-Za-z0-9]*$")
INT64_MAX = 2 ** 63 - 1


class TableError(Exception):
    pass


def parse_default(text, type_word, where):
    """Returns the C++ expression of a registered default, checking that it fits its type."""
    try:
        value = json.loads(text)
    except json.JSONDecodeError as error:
        raise TableError(f"{where}: default {text!r} is not JSON ({error.msg})")

    def fail(expected):
        raise TableError(f"{where}: default {text!r} is not {expected} (type {type_word})")

    if type_word == "Bool":
        if not isinstance(value, bool):
            fail("true or false")
        return "QVariant(true)" if value else "QVariant(false)"
    if type_word == "Int":
        if isinstance(value, bool) or not isinstance(value, int):
            fail("an integer")
        if not -INT64_MAX <= value <= INT64_MAX:
            fail("a 64-bit integer")
        return f"QVariant(qlonglong(Q_INT64_C({value})))"
    if type_word == "Double":
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            fail("a number")
        number = float(value)
        if number != number or number in (float("inf"), float("-inf")):
            fail("a finite number")
        return f"QVariant(double({number!r}))"
    if type_word == "String":
        if not isinstance(value, str):
            fail("a JSON string")
        return f"QVariant({cpp_string(value)})"
    if type_word == "String list":
        if not isinstance(value, list) or not all(isinstance(item, str) for item in value):
            fail("a JSON array of strings")
        items = ", ".join(f"QVariant({cpp_string(item)})" for item in value)
        return f"QVariant(QVariantList{{{items}}})"
    if type_word == "String map":
        if not isinstance(value, dict) or not all(isinstance(item, str) for item in value.values()):
            fail("a JSON object of strings")
        items = ", ".join(
            f"{{{cpp_string(k)}, QVariant({cpp_string(v)})}}" for k, v in sorted(value.items()))
        return f"QVariant(QVariantMap{{{items}}})"
    if type_word == "Data":
        if not isinstance(value, dict) or set(value) != {"data"} or not isinstance(value["data"], str):
            fail('a JSON object {"data":"<base64>"}')
        try:
            raw = base64.b64decode(value["data"], validate=True)
        except (binascii.Error, ValueError):
            fail("valid base64 data")
        return f"QVariant(QByteArray({cpp_bytes(raw)}, {len(raw)}))" if raw else "QVariant(QByteArray())"
    raise TableError(f"{where}: type {type_word!r} cannot have a registered default")


def cpp_string(text):
    """A QStringLiteral holding `text` exactly (non-ASCII as universal character names)."""
    out = []
    for char in text:
        code = ord(char)
        if char in "\\\"":
            out.append("\\" + char)
        elif 0x20 <= code < 0x7F:
            out.append(char)
        elif code <= 0xFFFF:
            out.append(f"\\u{code:04X}")
        else:
            out.append(f"\\U{code:08X}")
    return 'QStringLiteral("' + "".join(out) + '")'


def cpp_bytes(raw):
    return '"' + "".join(f"\\x{byte:02X}" for byte in raw) + '"'


def cpp_ascii(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def read_table(path):
    try:
        with open(path, encoding="utf-8", newline="") as handle:
            lines = handle.read().split("\n")
    except OSError as error:
        raise TableError(f"{path}: cannot read ({error.strerror})")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0].rstrip("\r").split("\t") != COLUMNS:
        raise TableError(f"{path}:1: the header must be the columns {' '.join(COLUMNS)}, tab separated")

    rows, keys, constants = [], {}, {}
    for number, line in enumerate(lines[1:], start=2):
        where = f"{path}:{number}"
        line = line.rstrip("\r")
        if not line.strip():
            raise TableError(f"{where}: empty line")
        fields = line.split("\t")
        if len(fields) != len(COLUMNS):
            raise TableError(f"{where}: {len(fields)} columns, expected {len(COLUMNS)}")
        constant, key, type_word, registered, default, area = fields
        if not IDENTIFIER.match(constant) or constant in CPP_KEYWORDS:
            raise TableError(f"{where}: constant {constant!r} is not a usable C++ name")
        if not KEY.match(key):
            raise TableError(f"{where}: key {key!r} is not a lower-camel-case ASCII name")
        if key in keys:
            raise TableError(f"{where}: duplicate key {key!r} (first on line {keys[key]})")
        if constant in constants:
            raise TableError(f"{where}: duplicate constant {constant!r} (first on line {constants[constant]})")
        keys[key] = constants[constant] = number
        if registered not in ("yes", "no"):
            raise TableError(f"{where}: registered must be yes or no, not {registered!r}")
        if type_word not in UNREGISTERED_TYPES:
            raise TableError(f"{where}: unknown type {type_word!r}")
        if not area.strip():
            raise TableError(f"{where}: no area")
        expression = None
        if registered == "yes":
            if type_word not in REGISTERED_TYPES:
                raise TableError(f"{where}: type {type_word!r} is only allowed for unregistered keys")
            if default == "":
                raise TableError(f"{where}: registered key {key!r} has no default")
            expression = parse_default(default, type_word, f"{where} ({key})")
        elif default != "":
            raise TableError(f"{where}: unregistered key {key!r} has a default")
        rows.append({"constant": constant, "key": key, "type": type_word,
                     "registered": registered == "yes", "area": area, "expression": expression})
    return rows


HEADER_NOTE = "// Generated from data/settings/keys.tsv by src/core/settings/generate_defaults.py. Do not edit.\n"


def write_key_header(rows):
    out = [HEADER_NOTE, "#pragma once\n\n",
           '#include "core/features/AppFeature.h"\n\n',
           "#include <QtCore/QString>\n\n",
           "// Every key of the settings domain. A constant carries its key string; a few constants\n",
           "// are named apart from their key.\n",
           "namespace DefaultsKey {\n\n"]
    for row in rows:
        out.append(f"inline const QString {row['constant']} = {cpp_string(row['key'])};\n")
    out.append("\n// The key of a feature's installed flag: \"featureAvailable.\" followed by the raw\n"
               "// identifier, unchanged. Any identifier gives a key, known to the catalogue or not.\n"
               "inline QString featureAvailable(const QString& rawIdentifier) {\n"
               "    return QStringLiteral(\"featureAvailable.\") + rawIdentifier;\n"
               "}\n\n"
               "inline QString featureAvailable(AppFeature feature) {\n"
               "    return featureAvailable(rawValue(feature));\n"
               "}\n\n"
               "} // namespace DefaultsKey\n")
    return "".join(out)


def write_table_source(rows):
    registered = [row for row in rows if row["registered"]]
    out = [HEADER_NOTE, '#include "core/settings/DefaultsTable.h"\n\n',
           "#include <iterator>\n\n",
           "namespace {\n\n",
           "struct KeyEntry {\n",
           "    const char* constant;\n",
           "    const char* key;\n",
           "    const char* type;\n",
           "    bool registered;\n",
           "    const char* area;\n",
           "};\n\n",
           f"constexpr KeyEntry keyEntries[] = {{\n"]
    for row in rows:
        out.append(f"    {{{cpp_ascii(row['constant'])}, {cpp_ascii(row['key'])}, {cpp_ascii(row['type'])}, "
                   f"{'true' if row['registered'] else 'false'}, {cpp_ascii(row['area'])}}},\n")
    out.append("};\n\n} // namespace\n\n")
    out.append("namespace Defaults {\n\n"
               "const QVariantMap& registeredDefaults() {\n"
               "    // Built on first use; a function-local static is initialised exactly once, so any\n"
               "    // thread may read it.\n"
               "    static const QVariantMap table = [] {\n"
               "        QVariantMap values;\n")
    for row in registered:
        out.append(f"        values.insert({cpp_string(row['key'])}, {row['expression']});\n")
    out.append(f"        Q_ASSERT(values.size() == {len(registered)});\n"
               "        return values;\n"
               "    }();\n"
               "    return table;\n"
               "}\n\n"
               "const QList<DefaultsKeyInfo>& allKeys() {\n"
               "    static const QList<DefaultsKeyInfo> keys = [] {\n"
               "        QList<DefaultsKeyInfo> list;\n"
               "        list.reserve(std::size(keyEntries));\n"
               "        for (const KeyEntry& entry : keyEntries) {\n"
               "            list.append({QString::fromLatin1(entry.constant), QString::fromLatin1(entry.key),\n"
               "                         QString::fromLatin1(entry.type), entry.registered,\n"
               "                         QString::fromUtf8(entry.area)});\n"
               "        }\n"
               "        return list;\n"
               "    }();\n"
               "    return keys;\n"
               "}\n\n"
               "} // namespace Defaults\n")
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", required=True, help="the key table (keys.tsv)")
    parser.add_argument("--output", required=True, help="folder for DefaultsKey.h and DefaultsTable.cpp")
    arguments = parser.parse_args()
    try:
        rows = read_table(arguments.table)
    except TableError as error:
        print(f"error: settings key table: {error}", file=sys.stderr)
        return 1
    os.makedirs(arguments.output, exist_ok=True)
    write_if_changed(os.path.join(arguments.output, "DefaultsKey.h"), write_key_header(rows))
    write_if_changed(os.path.join(arguments.output, "DefaultsTable.cpp"), write_table_source(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
