#!/usr/bin/env python3
"""Generates the feature catalogue's tables from data/features/catalogue.json.

    generate_features.py --catalogue data/features/catalogue.json --keys data/settings/keys.tsv
                         --texts data/texts --localization src/core/localization
                         --part records|texts --output <folder>

--part records writes AppFeatureRecords.cpp (one record per feature: group, symbol, installed
default, experimental mark, energy, permissions, enabling keys, permission watching, services) and
FeatureKeys.h (the settings keys the registry reads, checked against the key table).
--part texts writes AppFeatureTitles.cpp: where each feature's title and description are read.

A text source is "catalog.field": "strings" is the central record, any other name a builder of
FeatureStrings. While that catalog or field does not exist yet, the feature gives the English
wording, which is used until it does. Any fault (unknown group, permission or key, a key that is
not a Bool, features out of order, a source without its text) stops the build.
"""

import argparse
import csv
import json
import os
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "cmake" / "codegen"))
sys.path.insert(0, str(ROOT / "src" / "core" / "localization"))
from codegen_common import IDENTIFIER, write_if_changed  # noqa: E402
from generate_texts import cpp_literal  # noqa: E402

GROUPS = ["windowsDock", "mouseKeyboard", "clipboardFiles", "sound", "energyDisplay", "tools",
          "dynamicIsland", "monitor"]
PERMISSIONS = ["accessibility", "screenRecording", "fullDiskAccess", "filesAndFolders", "notifications",
               "automationFinder", "automationTerminal", "automationPlayback", "audioCapture", "microphone",
               "camera", "appManagement", "calendar"]
ENERGY = ["idle", "mouse", "pointer", "keyboard", "inputs", "periodic"]
FIELDS = ["raw", "group", "symbol", "installed", "beta", "energy", "permissions", "enablingKeys",
          "watchesPermissionChanges", "services", "title", "description"]
MAX_PERMISSIONS = 4
MAX_KEYS = 3

# Keys the hand-written rules of the registry read, besides the enabling keys of the table.
RULE_KEYS = [
    "switcherSimpleMode", "preciseVolumeRollerEnabled", "keepAwakeMouseJiggleEnabled", "brightnessKeysEnabled",
    "brightnessOSDEnabled", "brightnessControlEnabled", "cleanerScheduleFrequency", "cleanerScheduleNotify",
    "whatsAppDownloadsEnabled", "whatsAppDownloadsAutomaticEnabled", "whatsAppOrganizerEnabled",
    "whatsAppDownloadsNotify", "appUpdatesCheckFrequency", "appUpdatesNotify", "radialMenuProfiles",
    "radialMenuItems", "radialMenuMouseButton", "recorderMicrophone", "recorderSystemAudio", "notchHiddenModules",
    "notchEnabled", "notchVolume", "notchKeyboardLight", "notchBrightness", "notchClipboardWindow",
    "notchDownloadsFolderBookmark", "monitorAlertCPU", "monitorAlertCPUTemperature",
    "monitorAlertBatteryTemperature", "monitorAlertMemory", "monitorAlertDisk", "monitorAlertBattery",
    "windowLayoutShortcutsEnabled", "windowDirectionalEnabled", "pointerDisplayEnabled", "windowEdgeSnapEnabled",
    "windowGestureEnabled", "windowEdgeSnapDisabledZones", "superKeySource", "notchInitialExtensionsInstalled",
    "fanControlRecoveryNeeded", "fanControlHelperVersion", "hasOnboarded", "onboardingStep",
    "switcherEnabled", "dockPreviewEnabled", "dockClickMinimize", "windowMaximizeEnabled",
]

NOTE = "// Generated from data/features/catalogue.json by src/core/features/generate_features.py. Do not edit.\n"


class CatalogueError(Exception):
    pass


def read_keys(path):
    with open(path, encoding="utf-8", newline="") as handle:
        rows = list(csv.DictReader(handle, delimiter="\t"))
    return {row["key"]: row for row in rows}


def read_catalogue(path, keys):
    with open(path, encoding="utf-8") as handle:
        data = json.load(handle)
    features = data.get("features")
    if not isinstance(features, list) or not features:
        raise CatalogueError("catalogue.json: 'features' must be a list of features")
    seen = set()
    for index, feature in enumerate(features):
        where = f"feature {index}"
        if sorted(feature) != sorted(FIELDS):
            raise CatalogueError(f"{where}: fields must be exactly {', '.join(FIELDS)}")
        raw = feature["raw"]
        where = f"feature {raw!r}"
        if not isinstance(raw, str) or not IDENTIFIER.match(raw) or raw in seen:
            raise CatalogueError(f"{where}: not a new identifier")
        seen.add(raw)
        if feature["group"] not in GROUPS:
            raise CatalogueError(f"{where}: unknown group {feature['group']!r}")
        if feature["energy"] not in ENERGY + ["rule"]:
            raise CatalogueError(f"{where}: unknown energy profile {feature['energy']!r}")
        if feature["watchesPermissionChanges"] not in (True, False, "rule"):
            raise CatalogueError(f"{where}: watchesPermissionChanges must be true, false or \"rule\"")
        for flag in ("installed", "beta", "services"):
            if not isinstance(feature[flag], bool):
                raise CatalogueError(f"{where}: {flag} must be true or false")
        if not isinstance(feature["symbol"], str) or not feature["symbol"]:
            raise CatalogueError(f"{where}: symbol must be a name or \"rule\"")
        permissions = feature["permissions"]
        if len(permissions) > MAX_PERMISSIONS or len(set(permissions)) != len(permissions):
            raise CatalogueError(f"{where}: at most {MAX_PERMISSIONS} different permissions")
        for permission in permissions:
            if permission not in PERMISSIONS:
                raise CatalogueError(f"{where}: unknown permission {permission!r}")
        enabling = feature["enablingKeys"]
        if len(enabling) > MAX_KEYS:
            raise CatalogueError(f"{where}: at most {MAX_KEYS} enabling keys")
        for key in enabling:
            check_key(key, where, keys, "Bool")
    # The groups follow one another: a group never comes back after another one began.
    order = [feature["group"] for feature in features]
    runs = [group for position, group in enumerate(order) if position == 0 or order[position - 1] != group]
    if runs != GROUPS:
        raise CatalogueError("the groups must follow one another in their own order")
    texts = data.get("texts", {})
    if not isinstance(texts, dict) or any(not IDENTIFIER.match(name) for name in texts):
        raise CatalogueError("catalogue.json: 'texts' must map function names to text sources")
    return features, texts


def check_key(key, where, keys, type_word=None):
    row = keys.get(key)
    if row is None:
        raise CatalogueError(f"{where}: {key!r} is not in data/settings/keys.tsv")
    if type_word and row["type"] != type_word:
        raise CatalogueError(f"{where}: {key!r} is a {row['type']} setting, not {type_word}")


def catalog_builders(localization):
    """Builder name -> (C++ type, folder under data/texts)."""
    with open(os.path.join(localization, "CMakeLists.txt"), encoding="utf-8") as handle:
        folders = {match.group(2): match.group(1)
                   for match in re.finditer(r"quorvelle_text_catalog\((\S+)\s+(\w+)[^)]*\)", handle.read())}
    with open(os.path.join(localization, "FeatureStrings.h"), encoding="utf-8") as handle:
        text = handle.read()
    builders = {}
    for match in re.finditer(r"inline const (\w+)& (\w+)\(AppLanguage", text):
        type_name, builder = match.groups()
        if type_name in folders:
            builders[builder] = (type_name, folders[type_name])
    builders["strings"] = ("Strings", "strings")
    return builders


def resolve(source, where, builders, texts, records_in_scope=True):
    """The C++ expression of one text: a catalog field, or its English wording while that field
    does not exist yet."""
    if not isinstance(source, dict) or "from" not in source or set(source) - {"from", "english"}:
        raise CatalogueError(f"{where}: give 'from' and, while that field does not exist, 'english'")
    catalog, _, field = source["from"].partition(".")
    if not IDENTIFIER.match(catalog) or not IDENTIFIER.match(field or "-"):
        raise CatalogueError(f"{where}: {source['from']!r} is not catalog.field")
    if catalog in builders:
        type_name, folder = builders[catalog]
        with open(os.path.join(texts, folder, "en-US.json"), encoding="utf-8") as handle:
            if field in json.load(handle):
                if catalog == "strings":
                    return (f"strings.{field}" if records_in_scope else f"Strings::forLanguage(language).{field}"), None
                if catalog == "hub" and records_in_scope:
                    return f"hub.{field}", None
                return f"FeatureStrings::{catalog}(language).{field}", None
    english = source.get("english")
    if not isinstance(english, str) or not english:
        raise CatalogueError(f"{where}: {source['from']} does not exist yet, so its English wording is needed")
    return cpp_literal(english), source["from"]


def records_source(features):
    lines = [NOTE, '#include "core/features/AppFeatureRecords_p.h"', "", "namespace AppFeatureRecords {", ""]
    lines.append("namespace {")
    lines.append("")
    lines.append("constexpr Record records[] = {")
    for feature in features:
        permissions = ", ".join(f"AppPermission::{p}" for p in feature["permissions"])
        keys = ", ".join(f'u"{k}"' for k in feature["enablingKeys"])
        symbol = "nullptr" if feature["symbol"] == "rule" else f'u"{feature["symbol"]}"'
        energy = "std::nullopt" if feature["energy"] == "rule" else f"FeatureEnergyProfile::{feature['energy']}"
        watches = {True: "Watching::yes", False: "Watching::no", "rule": "Watching::byRule"}[
            feature["watchesPermissionChanges"]]
        lines.append(f"    {{AppFeature::{feature['raw']}, u\"{feature['raw']}\", FeatureGroup::{feature['group']}, "
                     f"{symbol}, {str(feature['installed']).lower()}, {str(feature['beta']).lower()}, {energy},")
        lines.append(f"     {{{permissions}}}, {len(feature['permissions'])}, {{{keys}}}, "
                     f"{len(feature['enablingKeys'])}, {watches}, {str(feature['services']).lower()}}},")
    lines.append("};")
    lines.append("")
    lines.append("constexpr bool recordsFollowTheEnumeration() {")
    lines.append("    if (std::size(records) != allAppFeatures.size())")
    lines.append("        return false;")
    lines.append("    for (std::size_t index = 0; index < allAppFeatures.size(); ++index) {")
    lines.append("        if (static_cast<std::size_t>(allAppFeatures[index]) != index || "
                 "records[index].feature != allAppFeatures[index])")
    lines.append("            return false;")
    lines.append("    }")
    lines.append("    return true;")
    lines.append("}")
    lines.append('static_assert(recordsFollowTheEnumeration(), "the catalogue must list the features in the order of AppFeature");')
    lines.append("")
    lines.append("} // namespace")
    lines.append("")
    lines.append("const Record& record(AppFeature feature) { return records[static_cast<std::size_t>(feature)]; }")
    lines.append("")
    lines.append("} // namespace AppFeatureRecords")
    lines.append("")
    return "\n".join(lines)


def keys_header(keys_used):
    lines = [NOTE, "#pragma once", "", "#include <QtCore/QString>", "",
             "// The settings keys the feature registry reads, checked against data/settings/keys.tsv. (DefaultsKey",
             "// is generated in the settings library, which builds on this one.)",
             "namespace FeatureKeys {", ""]
    for key in keys_used:
        lines.append(f'inline const QString {key} = QStringLiteral("{key}");')
    lines += ["", "} // namespace FeatureKeys", ""]
    return "\n".join(lines)


def titles_source(features, extra_texts, builders, texts):
    lines = [NOTE, '#include "core/localization/AppFeatureTexts.h"', "",
             '#include "core/localization/FeatureStrings.h"', '#include "core/localization/Strings.h"', "", "namespace AppFeatureTexts {", ""]
    pending = []

    def function(name, part, signature):
        lines.append(signature)
        lines.append("    switch (feature) {")
        for feature in features:
            expression, waiting = resolve(feature[part], f"feature {feature['raw']!r} {part}", builders, texts)
            if waiting:
                pending.append(f"{feature['raw']} {part}: {waiting}")
            lines.append(f"    case AppFeature::{feature['raw']}:")
            lines.append(f"        return {expression};")
        lines.append("    }")
        lines.append("    return {};")
        lines.append("}")
        lines.append("")

    function("title", "title",
             "QString hubTitle(AppFeature feature, [[maybe_unused]] const Strings& strings, "
             "[[maybe_unused]] const FeatureHubStrings& hub,\n                 [[maybe_unused]] AppLanguage language) {")
    function("description", "description",
             "QString plainDescription(AppFeature feature, [[maybe_unused]] const Strings& strings, "
             "[[maybe_unused]] const FeatureHubStrings& hub,\n                         [[maybe_unused]] AppLanguage language) {")
    for name, source in extra_texts.items():
        expression, waiting = resolve(source, f"text {name!r}", builders, texts, records_in_scope=False)
        if waiting:
            pending.append(f"{name}: {waiting}")
        lines.append(f"QString {name}([[maybe_unused]] AppLanguage language) {{")
        lines.append(f"    return {expression};")
        lines.append("}")
        lines.append("")
    lines.append("QStringList textsAwaitingTheirCatalog() {")
    lines.append("    return {")
    for entry in pending:
        lines.append(f'        QStringLiteral("{entry}"),')
    lines.append("    };")
    lines.append("}")
    lines.append("")
    lines.append("} // namespace AppFeatureTexts")
    lines.append("")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--catalogue", required=True)
    parser.add_argument("--keys", required=True)
    parser.add_argument("--texts", required=True)
    parser.add_argument("--localization", required=True)
    parser.add_argument("--part", choices=["records", "texts"], required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    try:
        keys = read_keys(args.keys)
        features, extra_texts = read_catalogue(args.catalogue, keys)
        os.makedirs(args.output, exist_ok=True)
        if args.part == "records":
            for key in RULE_KEYS:
                check_key(key, "the registry's rules", keys)
            write_if_changed(os.path.join(args.output, "AppFeatureRecords.cpp"), records_source(features))
            write_if_changed(os.path.join(args.output, "FeatureKeys.h"), keys_header(RULE_KEYS))
        else:
            builders = catalog_builders(args.localization)
            write_if_changed(os.path.join(args.output, "AppFeatureTitles.cpp"),
                             titles_source(features, extra_texts, builders, args.texts))
    except (CatalogueError, OSError, json.JSONDecodeError) as error:
        print(f"generate_features: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
