#!/usr/bin/env python3
"""Generates one text catalog (a C++ record of interface texts) from its JSON files.

A catalog is a folder under data/texts/ with one file per interface language, named by the
language's identifier ("en-US.json", "pt-BR.json", "de.json"). Each file is one JSON object
from field name to text. The English file is required; its fields, in file order, are the
record's fields in declaration order. Every other file gives a non-empty text for some or all of
the same fields, with the same placeholders ("%@", "%d", "%1$@", "%.2f" ...) taking the same kinds
of argument. A language is complete when it has a text for every field; only complete languages
get a record that the interface shows. Any fault stops the build with a message naming the file
and the field.

Which fields are format texts is said by the catalog's "format-fields.txt" (one field name per
line, "#" starts a comment), never guessed from a name: those must hold placeholders, and every
other text must hold none (not even "%%"), because plain texts are shown as they stand. Plain
texts that do hold "%" sequences on purpose (captions that explain a pattern such as "%y-%mo")
are listed in "verbatim-fields.txt"; they are never filled.

"shared-texts.txt" lets one language take the texts of another, so that two languages that word
a record alike keep one copy:

    zh-HK = zh-TW
        fieldThatDiffers
        anotherFieldThatDiffers

zh-HK then has the zh-TW text of every field but the indented ones, which zh-HK.json gives (and
zh-HK.json may give no other field).

Writes <Type>.h and <Type>.cpp into the output folder: a struct <Type> with one QString member
per field (a field named like a C++ keyword gets a trailing "_"), the positions of the fields
(<Type>::Index), one static accessor per complete language (named after its AppLanguage case:
"en-US" gives enUS()), forLanguage(), hasLanguage(), translated() and fields(), the table of all
fields in declaration order.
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
VERBATIM_LIST = "verbatim-fields.txt"
SHARED_LIST = "shared-texts.txt"
LANGUAGE_NAME = re.compile(r"^([a-z]{2,3})(?:-([A-Za-z]{2,4}))?$")
TYPE_NAME = re.compile(r"^[A-Z][A-Za-z0-9]*$")
INCLUDE_PATH = re.compile(r"^[A-Za-z0-9_/]+\.h$")
# The placeholders the text filler understands; everything else after a "%" is literal text.
PLACEHOLDER = re.compile(r"%(?:(\d+)\$)?(@|l{0,2}[di]|(?:\.\d+)?f)|%%")
# Names the generated struct itself uses.
RESERVED = {"forLanguage", "hasLanguage", "translated", "localized", "fields", "fieldCount", "Field", "Index"}


class CatalogError(Exception):
    pass


def language_case(identifier):
    """The AppLanguage case of a language identifier: "en-US" -> enUS, "zh-Hans" -> zhHans."""
    return identifier.replace("-", "")


def member_name(field):
    """The C++ member of a field: its name, with "_" after a C++ keyword ("delete" -> delete_)."""
    return field + "_" if field in CPP_KEYWORDS else field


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


def read_field_list(folder, name, english):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return set()
    listed = set()
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, start=1):
            field = line.split("#", 1)[0].strip()
            if not field:
                continue
            if field not in english:
                raise CatalogError(f"{name}: line {number}: {field!r} is no field of {ENGLISH}.json")
            if field in listed:
                raise CatalogError(f"{name}: line {number}: {field!r} is listed twice")
            listed.add(field)
    return listed


def read_shared(folder, english):
    """language -> (the language it takes texts from, the fields it words itself)."""
    path = os.path.join(folder, SHARED_LIST)
    rules = {}
    if not os.path.exists(path):
        return rules
    current = None
    with open(path, encoding="utf-8") as handle:
        for number, raw in enumerate(handle, start=1):
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            where = f"{SHARED_LIST}: line {number}"
            if line[0].isspace():
                if current is None:
                    raise CatalogError(f"{where}: a field before any \"language = language\" line")
                for field in line.split():
                    if field not in english:
                        raise CatalogError(f"{where}: {field!r} is no field of {ENGLISH}.json")
                    if field in rules[current][1]:
                        raise CatalogError(f"{where}: {field!r} is listed twice")
                    rules[current][1].add(field)
                continue
            parts = [part.strip() for part in line.split("=")]
            if len(parts) != 2 or not all(LANGUAGE_NAME.match(part) for part in parts):
                raise CatalogError(f"{where}: expected \"language = language\"")
            language, source = parts
            if language == ENGLISH:
                raise CatalogError(f"{where}: {ENGLISH} defines the fields and takes texts from no language")
            if language in rules:
                raise CatalogError(f"{where}: {language} already takes its texts from {rules[language][0]}")
            rules[language] = (source, set())
            current = language
    return rules


def read_catalog(folder):
    given = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        if not LANGUAGE_NAME.match(name[:-5]):
            raise CatalogError(f"{name}: not named after a language identifier (en-US.json, de.json ...)")
        given[name[:-5]] = read_language(os.path.join(folder, name))
    if ENGLISH not in given:
        raise CatalogError(f"{ENGLISH}.json: missing; it defines the fields")

    english = given[ENGLISH]
    if not english:
        raise CatalogError(f"{ENGLISH}.json: has no fields")
    for field in english:
        if not IDENTIFIER.match(field) or field in RESERVED or field.endswith("_"):
            raise CatalogError(f"{ENGLISH}.json: {field!r} cannot be a field name")
    formats = read_field_list(folder, FORMAT_LIST, english)
    verbatim = read_field_list(folder, VERBATIM_LIST, english)
    for field in formats & verbatim:
        raise CatalogError(f"{VERBATIM_LIST}: {field} is a format text and cannot be shown as it stands")
    kinds = {field: argument_kinds(text, f"{ENGLISH}.json: {field}") for field, text in english.items()}
    for field in formats:
        if not kinds[field]:
            raise CatalogError(f"{ENGLISH}.json: {field} is listed in {FORMAT_LIST} but holds no placeholder")

    for language, texts in given.items():
        where = f"{language}.json"
        unknown = [field for field in texts if field not in english]
        if unknown:
            raise CatalogError(f"{where}: fields that {ENGLISH}.json does not have: {', '.join(unknown)}")
        for field, text in texts.items():
            if field in formats:
                if argument_kinds(text, f"{where}: {field}") != kinds[field]:
                    raise CatalogError(f"{where}: {field} does not take the arguments of {ENGLISH}.json")
            elif field not in verbatim and PLACEHOLDER.search(text):
                raise CatalogError(f"{where}: {field} holds a placeholder but is not listed in {FORMAT_LIST}")

    shared = read_shared(folder, english)
    for language, (source, own) in shared.items():
        foreign = [field for field in given.get(language, {}) if field not in own]
        if foreign:
            raise CatalogError(f"{language}.json: gives {', '.join(foreign)}, which it takes from {source}")

    resolved = {}

    def resolve(language, chain=()):
        if language in resolved:
            return resolved[language]
        if language in chain:
            raise CatalogError(f"{SHARED_LIST}: {' = '.join(chain + (language,))} goes round in a circle")
        texts = dict(given.get(language, {}))
        if language in shared:
            source, own = shared[language]
            inherited = resolve(source, chain + (language,))
            for field in english:
                if field not in own and field in inherited:
                    texts[field] = inherited[field]
        resolved[language] = texts
        return texts

    languages = set(given) | set(shared)
    for language in languages:
        resolve(language)
    # English first, then the others in identifier order.
    order = [ENGLISH] + sorted(language for language in languages if language != ENGLISH)
    complete = [language for language in order if len(resolved[language]) == len(english)]
    # A language that takes every text of a complete language shares that language's record.
    same_as = {}
    for language in complete:
        if language in shared and not shared[language][1] and not given.get(language) and shared[language][0] in complete:
            same_as[language] = shared[language][0]
    return {
        "fields": list(english),
        "order": order,
        "texts": resolved,
        "complete": complete,
        "same_as": same_as,
        "formats": formats,
        "verbatim": verbatim,
    }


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


def header(type_name, source_label, catalog, members, localized):
    fields = catalog["fields"]
    lines = [
        f"// Generated from {source_label} by src/core/localization/generate_texts.py. Do not edit.",
        "#pragma once",
        "",
        '#include "core/localization/AppLanguage.h"',
        "",
        "#include <QtCore/QList>",
        "#include <QtCore/QString>",
        "#include <QtCore/QStringList>",
        "",
        "#include <array>",
        "#include <cstddef>",
        "#include <optional>",
        "",
        "// Interface texts of one catalog, one record per language. The records are built once and",
        "// never change; they may be read from any thread.",
        f"struct {type_name} {{",
    ]
    lines += [f"    QString {member_name(field)};" for field in fields]
    lines += [
        "",
        "    // The position of each field in declaration order.",
        "    struct Index {",
    ]
    lines += [f"        static constexpr std::size_t {member_name(field)} = {i};" for i, field in enumerate(fields)]
    lines += [
        "    };",
        f"    static constexpr std::size_t fieldCount = {len(fields)};",
        "",
        "    struct Field {",
        "        const char* name;",
        f"        QString {type_name}::*text;",
        "        bool isFormat;   // filled with TextFormat::fill; every other text is shown as it stands",
        "        bool isVerbatim; // holds \"%\" sequences that are part of the wording, never filled",
        "    };",
        "    // Every field in declaration order.",
        f"    static const std::array<Field, {len(fields)}>& fields();",
        "",
    ]
    for language in catalog["complete"]:
        lines.append(f"    static const {type_name}& {language_case(language)}();")
    lines += [
        "",
        "    // Whether the catalog has every text of `language`; a language is offered only when every",
        "    // catalog has them.",
        "    static bool hasLanguage(AppLanguage language);",
        "    // The record of `language`; the English one for a language whose texts are not complete.",
        f"    static const {type_name}& forLanguage(AppLanguage language);",
    ]
    if localized:
        lines.append(f"    static const {type_name}& localized(AppLanguage language) {{ return forLanguage(language); }}")
    lines += [
        "    // The texts written so far in `language`, for checks and translation work: the complete",
        "    // record, or one whose fields without a translation yet are null. Never shown.",
        f"    static const {type_name}& translated(AppLanguage language);",
    ]
    if members:
        lines += [
            "",
            "    // The record's own ways of picking and filling its texts.",
            f'#include "{members}"',
        ]
    lines += ["};", ""]
    return "\n".join(lines)


def source(type_name, source_label, catalog):
    fields, texts, complete, same_as = catalog["fields"], catalog["texts"], catalog["complete"], catalog["same_as"]
    lines = [
        f"// Generated from {source_label} by src/core/localization/generate_texts.py. Do not edit.",
        f'#include "core/localization/{type_name}.h"',
        "",
    ]

    def record(name, language_texts):
        out = [f"    static const {type_name} {name}{{"]
        for field in fields:
            text = cpp_literal(language_texts[field]) if field in language_texts else "QString()"
            out.append(f"        .{member_name(field)} = {text},")
        out.append("    };")
        return out

    for language in complete:
        lines.append(f"const {type_name}& {type_name}::{language_case(language)}() {{")
        if language in same_as:
            lines.append(f"    return {language_case(same_as[language])}();")
        else:
            lines += record("record", texts[language])
            lines.append("    return record;")
        lines.append("}")
        lines.append("")
    lines.append(f"const std::array<{type_name}::Field, {len(fields)}>& {type_name}::fields() {{")
    lines.append(f"    static const std::array<Field, {len(fields)}> table{{{{")
    for field in fields:
        format_flag = "true" if field in catalog["formats"] else "false"
        verbatim_flag = "true" if field in catalog["verbatim"] else "false"
        lines.append(f'        {{"{field}", &{type_name}::{member_name(field)}, {format_flag}, {verbatim_flag}}},')
    lines.append("    }};")
    lines.append("    return table;")
    lines.append("}")
    lines.append("")
    cases = [language_case(language) for language in complete]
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
    lines.append(f"const {type_name}& {type_name}::translated(AppLanguage language) {{")
    lines.append("    switch (language) {")
    for case in cases:
        lines.append(f"    case AppLanguage::{case}:")
        lines.append(f"        return {case}();")
    for language in catalog["order"]:
        if language in complete:
            continue
        lines.append(f"    case AppLanguage::{language_case(language)}: {{")
        lines += ["    " + line for line in record("partial", texts[language])]
        lines.append("        return partial;")
        lines.append("    }")
    lines.append("    default: {")
    lines += ["    " + line for line in record("none", {})]
    lines.append("        return none;")
    lines.append("    }")
    lines.append("    }")
    lines.append("}")
    lines.append("")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--catalog", required=True, help="the catalog's folder of <language>.json files")
    parser.add_argument("--type", required=True, help="the C++ type of the record")
    parser.add_argument("--output", required=True, help="the folder for <type>.h and <type>.cpp")
    parser.add_argument("--members", help="a header of member declarations to include inside the record")
    parser.add_argument("--localized", action="store_true", help="also offer forLanguage() as localized()")
    args = parser.parse_args()

    if not TYPE_NAME.match(args.type):
        print(f"generate_texts: {args.type!r} is not a type name", file=sys.stderr)
        return 1
    if args.members and not INCLUDE_PATH.match(args.members):
        print(f"generate_texts: {args.members!r} is not an include path", file=sys.stderr)
        return 1
    label = "data/texts/" + os.path.basename(os.path.normpath(args.catalog))
    try:
        catalog = read_catalog(args.catalog)
    except (CatalogError, OSError) as error:
        print(f"generate_texts: {label}/{error}", file=sys.stderr)
        return 1
    os.makedirs(args.output, exist_ok=True)
    write_if_changed(os.path.join(args.output, args.type + ".h"),
                     header(args.type, label, catalog, args.members, args.localized))
    write_if_changed(os.path.join(args.output, args.type + ".cpp"), source(args.type, label, catalog))
    return 0


if __name__ == "__main__":
    sys.exit(main())
