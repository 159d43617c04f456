#!/usr/bin/env python3
"""Generates one text catalog (a C++ record of interface texts) from its JSON files.

A catalog is a folder under data/texts/ with one file per interface language, named by the
language's identifier ("en-US.json", "pt-BR.json", "de.json"). Each file is one JSON object
from field name to text. The English file is required; its fields, in file order, are the
record's fields in declaration order. Every other file must give a non-empty text for exactly
the same fields, with the same placeholders ("%@", "%d", "%1$@", "%.2f" ...) taking the same
kinds of argument. Any fault stops the build with a message naming the file and the field.

Which fields are format texts is said by the catalog's "format-fields.txt" (one field name per
line, "#" starts a comment), never guessed from a name: those must hold placeholders, and every
other text must hold none (not even "%%"), because plain texts are shown as they stand. A catalog
without that file has no format texts.

Writes <Type>.h and <Type>.cpp into the output folder: a struct <Type> with one QString member
per field, one static accessor per language (named after its AppLanguage case: "en-US" gives
enUS()), forLanguage(), hasLanguage() and fields(), the table of all fields in declaration order.
"""

import argparse
import json
import os
import re
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "cmake" / "codegen"))
from codegen_common import CPP_KEYWORDS, IDENTIFIER, write_if_changed  # noqa: E402

ENGLISH = "en-US"
FORMAT_LIST = "format-fields.txt"
LANGUAGE_FILE = re.compile(r"^([a-z]{2,3})(?:-([A-Za-z]{2,4}))?\.json$")
TYPE_NAME = re.compile(r"^[A-Z][A-Za-z0-9]*$")
# The placeholders the text filler understands; everything else after a "%" is literal text.
PLACEHOLDER = re.compile(r"%(?:(\d+)\$)?(@|l{0,2}[di]|(?:\.\d+)?f)|%%")
# Names the generated struct itself uses.
RESERVED = {"forLanguage", "hasLanguage"}


class CatalogError(Exception):
    pass


def language_case(identifier):
    """The AppLanguage case of a language identifier: "en-US" -> enUS, "zh-Hans" -> zhHans."""
    return identifier.replace("-", "")


def argument_kinds(text, where):
    """Maps argument index (from 1) to its kind ("text", "integer" or "number")."""
    kinds = {}
    sequential = 0
    for match in PLACEHOLDER.finditer(text):
        if match.group(0) == "%%":
            continue
        conversion = match.group(2)
        kind = "text" if conversion == "@" else ("number" if conversion.endswith("f") else "integer")
        if match.group(1):
            index = int(match.group(1))
            if index == 0:
                raise CatalogError(f"{where}: argument positions count from 1")
        else:
            sequential += 1
            index = sequential
        if kinds.get(index, kind) != kind:
            raise CatalogError(f"{where}: argument {index} is used as {kinds[index]} and as {kind}")
        kinds[index] = kind
    return kinds


def read_language(path):
    where = os.path.basename(path)

    def no_duplicates(pairs):
        seen = {}
        for key, value in pairs:
            if key in seen:
                raise CatalogError(f"{where}: field {key!r} is given twice")
            seen[key] = value
        return seen

    try:
        with open(path, encoding="utf-8") as handle:
            data = json.load(handle, object_pairs_hook=no_duplicates)
    except json.JSONDecodeError as error:
        raise CatalogError(f"{where}: not JSON ({error.msg}, line {error.lineno})")
    if not isinstance(data, dict):
        raise CatalogError(f"{where}: must hold one object from field name to text")
    for field, text in data.items():
        if not isinstance(text, str):
            raise CatalogError(f"{where}: field {field!r} is not a text")
        if not text:
            raise CatalogError(f"{where}: field {field!r} is empty")
    return data


def read_format_list(folder, english):
    path = os.path.join(folder, FORMAT_LIST)
    if not os.path.exists(path):
        return set()
    listed = set()
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, start=1):
            name = line.split("#", 1)[0].strip()
            if not name:
                continue
            if name not in english:
                raise CatalogError(f"{FORMAT_LIST}: line {number}: {name!r} is no field of {ENGLISH}.json")
            if name in listed:
                raise CatalogError(f"{FORMAT_LIST}: line {number}: {name!r} is listed twice")
            listed.add(name)
    return listed


def read_catalog(folder):
    languages = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        if not LANGUAGE_FILE.match(name):
            raise CatalogError(f"{name}: not named after a language identifier (en-US.json, de.json ...)")
        languages[name[:-5]] = read_language(os.path.join(folder, name))
    if ENGLISH not in languages:
        raise CatalogError(f"{ENGLISH}.json: missing; it defines the fields")

    english = languages[ENGLISH]
    if not english:
        raise CatalogError(f"{ENGLISH}.json: has no fields")
    for field in english:
        if not IDENTIFIER.match(field) or field in CPP_KEYWORDS or field in RESERVED:
            raise CatalogError(f"{ENGLISH}.json: {field!r} cannot be a field name")
    kinds = {field: argument_kinds(text, f"{ENGLISH}.json: {field}") for field, text in english.items()}
    formats = read_format_list(folder, english)
    for field in formats:
        if not kinds[field]:
            raise CatalogError(f"{ENGLISH}.json: {field} is listed in {FORMAT_LIST} but holds no placeholder")
    for language, texts in languages.items():
        for field, text in texts.items():
            if field not in formats and field in english and PLACEHOLDER.search(text):
                raise CatalogError(f"{language}.json: {field} holds a placeholder but is not listed in {FORMAT_LIST}")

    for language, texts in languages.items():
        if language == ENGLISH:
            continue
        missing = [field for field in english if field not in texts]
        unknown = [field for field in texts if field not in english]
        if missing:
            raise CatalogError(f"{language}.json: no text for {', '.join(missing)}")
        if unknown:
            raise CatalogError(f"{language}.json: fields that {ENGLISH}.json does not have: {', '.join(unknown)}")
        for field, text in texts.items():
            if argument_kinds(text, f"{language}.json: {field}") != kinds[field]:
                raise CatalogError(f"{language}.json: {field} does not take the arguments of {ENGLISH}.json")
    # English first, then the others in identifier order.
    order = [ENGLISH] + sorted(language for language in languages if language != ENGLISH)
    return list(english), [(language, languages[language]) for language in order], formats


def cpp_literal(text):
    out = []
    for char in text:
        code = ord(char)
        if char == "\\":
            out.append("\\\\")
        elif char == '"':
            out.append('\\"')
        elif char == "\n":
            out.append("\\n")
        elif char == "\t":
            out.append("\\t")
        elif 0x20 <= code < 0x7F:
            out.append(char)
        elif code <= 0xFFFF:
            out.append(f"\\u{code:04X}")
        else:
            out.append(f"\\U{code:08X}")
    return 'QStringLiteral(u"' + "".join(out) + '")'


def header(type_name, source_label, fields, languages, formats):
    lines = [
        f"// Generated from {source_label} by src/core/localization/generate_texts.py. Do not edit.",
        "#pragma once",
        "",
        '#include "core/localization/AppLanguage.h"',
        "",
        "#include <QtCore/QString>",
        "",
        "#include <array>",
        "",
        "// Interface texts of one catalog, one record per language. The records are built once and",
        "// never change; they may be read from any thread.",
        f"struct {type_name} {{",
    ]
    lines += [f"    QString {field};" for field in fields]
    lines += [
        "",
        "    struct Field {",
        "        const char* name;",
        f"        QString {type_name}::*text;",
        "        bool isFormat; // filled with TextFormat::fill; every other text is shown as it stands",
        "    };",
        "    // Every field in declaration order.",
        f"    static const std::array<Field, {len(fields)}>& fields();",
        "",
    ]
    for language, _ in languages:
        lines.append(f"    static const {type_name}& {language_case(language)}();")
    lines += [
        "",
        "    // Whether the catalog has texts for `language`; a language is offered only when every",
        "    // catalog has them.",
        "    static bool hasLanguage(AppLanguage language);",
        "    // The record of `language`; the English one for a language without texts.",
        f"    static const {type_name}& forLanguage(AppLanguage language);",
        "};",
        "",
    ]
    return "\n".join(lines)


def source(type_name, source_label, fields, languages, formats):
    lines = [
        f"// Generated from {source_label} by src/core/localization/generate_texts.py. Do not edit.",
        f'#include "core/localization/{type_name}.h"',
        "",
    ]
    for language, texts in languages:
        lines.append(f"const {type_name}& {type_name}::{language_case(language)}() {{")
        lines.append(f"    static const {type_name} record{{")
        for field in fields:
            lines.append(f"        .{field} = {cpp_literal(texts[field])},")
        lines.append("    };")
        lines.append("    return record;")
        lines.append("}")
        lines.append("")
    lines.append(f"const std::array<{type_name}::Field, {len(fields)}>& {type_name}::fields() {{")
    lines.append(f"    static const std::array<Field, {len(fields)}> table{{{{")
    for field in fields:
        flag = "true" if field in formats else "false"
        lines.append(f'        {{"{field}", &{type_name}::{field}, {flag}}},')
    lines.append("    }};")
    lines.append("    return table;")
    lines.append("}")
    lines.append("")
    cases = [language_case(language) for language, _ in languages]
    lines.append(f"bool {type_name}::hasLanguage(AppLanguage language) {{")
    lines.append("    switch (language) {")
    for case in cases:
        lines.append(f"    case AppLanguage::{case}:")
    lines.append("        return true;")
    lines.append("    default:")
    lines.append("        return false;")
    lines.append("    }")
    lines.append("}")
    lines.append("")
    lines.append(f"const {type_name}& {type_name}::forLanguage(AppLanguage language) {{")
    lines.append("    switch (language) {")
    for case in cases:
        lines.append(f"    case AppLanguage::{case}:")
        lines.append(f"        return {case}();")
    lines.append("    default:")
    lines.append("        return enUS();")
    lines.append("    }")
    lines.append("}")
    lines.append("")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--catalog", required=True, help="the catalog's folder of <language>.json files")
    parser.add_argument("--type", required=True, help="the C++ type of the record")
    parser.add_argument("--output", required=True, help="the folder for <type>.h and <type>.cpp")
    args = parser.parse_args()

    if not TYPE_NAME.match(args.type):
        print(f"generate_texts: {args.type!r} is not a type name", file=sys.stderr)
        return 1
    label = "data/texts/" + os.path.basename(os.path.normpath(args.catalog))
    try:
        fields, languages, formats = read_catalog(args.catalog)
    except (CatalogError, OSError) as error:
        print(f"generate_texts: {label}/{error}", file=sys.stderr)
        return 1
    os.makedirs(args.output, exist_ok=True)
    write_if_changed(os.path.join(args.output, args.type + ".h"), header(args.type, label, fields, languages, formats))
    write_if_changed(os.path.join(args.output, args.type + ".cpp"), source(args.type, label, fields, languages, formats))
    return 0


if __name__ == "__main__":
    sys.exit(main())
