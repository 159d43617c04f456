#!/usr/bin/env python3
"""Generates the settings window's catalogue texts from data/settings-window/directory.json.

    generate_directory.py --directory data/settings-window/directory.json --texts data/texts
                          --localization src/core/localization --output <folder>

Writes SettingsDirectoryTexts.h and SettingsDirectoryTexts.cpp: the six categories with their
pages (title, symbol, plain keywords, keywords per feature), the screen-capture keywords and the
named texts, each read in one language. A text names a catalog field as the feature catalogue's
texts do (generate_features.py): while the field does not exist yet, its English wording stands in.
A fault (a page or feature twice, a text of the wrong shape, a missing field without its English
wording) stops the build.
"""

import argparse
import json
import os
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "cmake" / "codegen"))
sys.path.insert(0, str(ROOT / "src" / "core" / "localization"))
sys.path.insert(0, str(ROOT / "src" / "core" / "features"))
from codegen_common import IDENTIFIER, write_if_changed  # noqa: E402
from generate_features import CatalogueError, catalog_builders, resolve  # noqa: E402
from generate_texts import cpp_literal  # noqa: E402

NOTE = "// Generated from data/settings-window/directory.json by src/settings/generate_directory.py. Do not edit.\n"
PARAMETERS = ("[[maybe_unused]] const Strings& strings, [[maybe_unused]] const FeatureHubStrings& hub, "
              "[[maybe_unused]] AppLanguage language")
DECLARED = "const Strings& strings, const FeatureHubStrings& hub, AppLanguage language"


class Texts:
    """Resolves the texts of the file, remembering those that wait for their catalog."""

    def __init__(self, builders, texts):
        self.builders = builders
        self.texts = texts
        self.pending = []

    def expression(self, text, where):
        if isinstance(text, dict) and set(text) == {"fixed"} and isinstance(text["fixed"], str) and text["fixed"]:
            return cpp_literal(text["fixed"])
        if isinstance(text, str):
            source = {"from": text}
        elif isinstance(text, list) and len(text) == 2 and all(isinstance(part, str) for part in text):
            source = {"from": text[0], "english": text[1]}
        else:
            raise CatalogueError(f"{where}: a text is \"catalog.field\", [\"catalog.field\", \"English\"] or {{\"fixed\": ...}}")
        expression, waiting = resolve(source, where, self.builders, self.texts)
        if waiting:
            self.pending.append(f"{where}: {waiting}")
        return expression

    def list(self, texts, where):
        if not isinstance(texts, list):
            raise CatalogueError(f"{where}: keywords must be a list")
        return "{" + ", ".join(self.expression(text, f"{where} keyword {index}") for index, text in enumerate(texts)) + "}"


def identifier(value, where):
    if not isinstance(value, str) or not IDENTIFIER.match(value):
        raise CatalogueError(f"{where}: {value!r} is not a name")
    return value


def feature_keywords(entries, texts, where):
    if not isinstance(entries, list):
        raise CatalogueError(f"{where}: features must be a list")
    seen = set()
    out = []
    for entry in entries:
        if not isinstance(entry, dict) or set(entry) != {"feature", "keywords"}:
            raise CatalogueError(f"{where}: each feature gives 'feature' and 'keywords'")
        feature = identifier(entry["feature"], where)
        if feature in seen:
            raise CatalogueError(f"{where}: the feature {feature!r} is listed twice")
        seen.add(feature)
        out.append(f"{{AppFeature::{feature}, {texts.list(entry['keywords'], f'{where} {feature}')}}}")
    return "{" + ", ".join(out) + "}"


def catalogue_body(directory, texts):
    categories = directory.get("categories")
    if not isinstance(categories, list) or not categories:
        raise CatalogueError("directory.json: 'categories' must be a list")
    pages_seen = set()
    lines = ["    return {"]
    for position, category in enumerate(categories):
        if not isinstance(category, dict) or set(category) != {"title", "pages"}:
            raise CatalogueError(f"category {position}: give 'title' and 'pages'")
        lines.append(f"        {{{texts.expression(category['title'], f'category {position} title')},")
        lines.append("         {")
        for entry in category["pages"]:
            if not isinstance(entry, dict) or not {"page", "title", "icon"} <= set(entry) or \
                    set(entry) - {"page", "title", "icon", "keywords", "features"}:
                raise CatalogueError(f"category {position}: a page gives 'page', 'title', 'icon' and may give 'keywords', 'features'")
            page = identifier(entry["page"], f"category {position}")
            if page in pages_seen:
                raise CatalogueError(f"the page {page!r} is listed twice")
            pages_seen.add(page)
            if not isinstance(entry["icon"], str) or not entry["icon"]:
                raise CatalogueError(f"page {page}: the icon is a symbol name")
            title = texts.expression(entry["title"], f"page {page} title")
            keywords = texts.list(entry.get("keywords", []), f"page {page}")
            features = feature_keywords(entry.get("features", []), texts, f"page {page}")
            lines.append(f"             {{SettingsPage::{page}, {title}, {cpp_literal(entry['icon'])},")
            lines.append(f"              {keywords},")
            lines.append(f"              {features}}},")
        lines.append("         }},")
    lines.append("    };")
    return lines


def source(directory, texts):
    lines = [NOTE, '#include "settings/SettingsDirectoryTexts.h"', "",
             '#include "core/localization/FeatureStrings.h"', '#include "core/localization/Strings.h"', "",
             "namespace SettingsDirectoryTexts {", "",
             f"QList<Category> catalogue({PARAMETERS}) {{"]
    lines += catalogue_body(directory, texts)
    lines += ["}", "", f"QList<FeatureKeywords> screenCaptureFeatureKeywords({PARAMETERS}) {{",
              f"    return {feature_keywords(directory.get('screenCaptureFeatureKeywords'), texts, 'screen capture')};", "}", ""]
    named = directory.get("texts")
    if not isinstance(named, dict):
        raise CatalogueError("directory.json: 'texts' must map names to texts")
    for name, text in named.items():
        identifier(name, "texts")
        lines += [f"QString {name}({PARAMETERS}) {{", f"    return {texts.expression(text, f'text {name}')};", "}", ""]
    lines += ["QStringList textsAwaitingTheirCatalog() {", "    return {"]
    lines += [f"        {cpp_literal(entry)}," for entry in texts.pending]
    lines += ["    };", "}", "", "} // namespace SettingsDirectoryTexts", ""]
    return "\n".join(lines)


def header(directory):
    lines = [NOTE, "#pragma once", "", '#include "core/features/AppFeature.h"',
             '#include "core/localization/AppLanguage.h"', '#include "settings/SettingsPage.h"', "",
             "#include <QtCore/QList>", "#include <QtCore/QString>", "#include <QtCore/QStringList>", "",
             "struct Strings;", "struct FeatureHubStrings;", "",
             "// The settings catalogue's texts in one language, read afresh at every call.",
             "namespace SettingsDirectoryTexts {", "",
             "struct FeatureKeywords {", "    AppFeature feature;", "    QStringList keywords;", "};", "",
             "struct Page {", "    SettingsPage page;", "    QString title;", "    QString icon;",
             "    QStringList keywords;", "    QList<FeatureKeywords> features;", "};", "",
             "struct Category {", "    QString title;", "    QList<Page> pages;", "};", "",
             f"QList<Category> catalogue({DECLARED});",
             f"QList<FeatureKeywords> screenCaptureFeatureKeywords({DECLARED});"]
    for name in directory.get("texts", {}):
        lines.append(f"QString {name}({DECLARED});")
    lines += ["// The texts whose catalog field does not exist yet (their English wording stands in).",
              "QStringList textsAwaitingTheirCatalog();", "", "} // namespace SettingsDirectoryTexts", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--directory", required=True)
    parser.add_argument("--texts", required=True)
    parser.add_argument("--localization", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    try:
        with open(args.directory, encoding="utf-8") as handle:
            directory = json.load(handle)
        texts = Texts(catalog_builders(args.localization), args.texts)
        generated = source(directory, texts)
        os.makedirs(args.output, exist_ok=True)
        write_if_changed(os.path.join(args.output, "SettingsDirectoryTexts.h"), header(directory))
        write_if_changed(os.path.join(args.output, "SettingsDirectoryTexts.cpp"), generated)
    except (CatalogueError, OSError, json.JSONDecodeError) as error:
        print(f"generate_directory: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
