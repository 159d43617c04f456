#!/usr/bin/env python3
"""Faults in the settings catalogue stop the build with a message that names them; a text whose
catalog field exists is read from it, one that waits for its catalog carries its English."""

import json
import os
import pathlib
import subprocess
import sys
import tempfile

GENERATOR = sys.argv[1]
ROOT = pathlib.Path(GENERATOR).resolve().parents[2]
DIRECTORY = json.loads((ROOT / "data" / "settings-window" / "directory.json").read_text(encoding="utf-8"))


def run(directory):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "directory.json")
        with open(path, "w", encoding="utf-8") as handle:
            json.dump(directory, handle)
        result = subprocess.run(
            [sys.executable, GENERATOR, "--directory", path, "--texts", str(ROOT / "data" / "texts"),
             "--localization", str(ROOT / "src" / "core" / "localization"), "--output", os.path.join(folder, "out")],
            capture_output=True, text=True)
        source = ""
        if result.returncode == 0:
            source = pathlib.Path(folder, "out", "SettingsDirectoryTexts.cpp").read_text(encoding="utf-8")
        return result.returncode, result.stderr, source


def changed(edit):
    directory = json.loads(json.dumps(DIRECTORY))
    edit(directory)
    return directory


failures = []


def expect_fault(name, edit, words):
    code, message, _ = run(changed(edit))
    if code == 0 or not all(word in message for word in words):
        failures.append(f"{name}: exit {code}, message {message.strip()!r}")


def first_page(directory):
    return directory["categories"][0]["pages"][0]


expect_fault("a page listed twice",
             lambda d: d["categories"][1]["pages"].append(dict(first_page(d))), ["general", "twice"])
expect_fault("a feature listed twice on a page",
             lambda d: first_page(d)["features"].append(dict(first_page(d)["features"][0])), ["musicBlock", "twice"])
expect_fault("a field that does not exist, without its English",
             lambda d: first_page(d).update(title="strings.noSuchField"), ["page general title", "English"])
expect_fault("a text of the wrong shape", lambda d: first_page(d)["keywords"].append(7), ["page general", "catalog.field"])
expect_fault("an unknown key on a page", lambda d: first_page(d).update(colour="red"), ["category 0"])

code, message, source = run(DIRECTORY)
if code != 0:
    failures.append(f"the catalogue as it stands: {message.strip()}")
else:
    # An existing field is read from its catalog, one that waits carries its English and is listed.
    for expected in ["strings.tabGeneral", "FeatureStrings::settingsPages(language).dockTitle",
                     "FeatureStrings::settingsCategories(language).essentials"]:
        if expected not in source:
            failures.append(f"{expected} is not read from its catalog")
    if "FeatureStrings::mouseClickDebounce(language).title" not in source:
        failures.append("mouseClickDebounce.title is not read from its catalog")

# A field no catalog has yet stands in with its English and is listed as waiting.
def waiting_keyword(directory):
    first_page(directory)["features"][0]["keywords"].append(["mouseClickDebounce.noSuchFieldYet", "Pending text"])
code, message, source = run(changed(waiting_keyword))
if code != 0 or 'QStringLiteral(u"Pending text")' not in source or "mouseClickDebounce.noSuchFieldYet" not in source:
    failures.append(f"a text waiting for its catalog does not stand in English and is not listed: {message.strip()}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
