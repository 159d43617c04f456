#!/usr/bin/env python3
"""Faults in the feature catalogue stop the build with a message that names them."""

import json
import os
import pathlib
import subprocess
import sys
import tempfile

GENERATOR = sys.argv[1]
ROOT = pathlib.Path(GENERATOR).resolve().parents[3]
CATALOGUE = json.loads((ROOT / "data" / "features" / "catalogue.json").read_text(encoding="utf-8"))


def run(catalogue, part="records"):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "catalogue.json")
        with open(path, "w", encoding="utf-8") as handle:
            json.dump(catalogue, handle)
        result = subprocess.run(
            [sys.executable, GENERATOR, "--catalogue", path, "--keys", str(ROOT / "data" / "settings" / "keys.tsv"),
             "--texts", str(ROOT / "data" / "texts"), "--localization", str(ROOT / "src" / "core" / "localization"),
             "--part", part, "--output", os.path.join(folder, "out")],
            capture_output=True, text=True)
        generated = ""
        if result.returncode == 0:
            for name in os.listdir(os.path.join(folder, "out")):
                generated += pathlib.Path(folder, "out", name).read_text(encoding="utf-8")
        return result.returncode, result.stderr, generated


def changed(edit):
    catalogue = json.loads(json.dumps(CATALOGUE))
    edit(catalogue["features"])
    return catalogue


failures = []


def expect_fault(what, catalogue, words, part="records"):
    code, error, _ = run(catalogue, part)
    if code == 0 or not all(word in error for word in words):
        failures.append(f"{what}: exit {code}, {error.strip()!r}")


code, error, generated = run(CATALOGUE, "records")
if code != 0 or "AppFeature::fanControl" not in generated:
    failures.append(f"the checked-in catalogue: exit {code}, {error.strip()!r}")

expect_fault("unknown key", changed(lambda f: f[0]["enablingKeys"].append("switcherEnabld")), ["switcherEnabld"])
expect_fault("key that is not a Bool", changed(lambda f: f[0].update(enablingKeys=["superKeySource"])),
             ["superKeySource", "String"])
expect_fault("unknown permission", changed(lambda f: f[1].update(permissions=["bluetooth"])), ["bluetooth"])
expect_fault("groups out of order", changed(lambda f: f.insert(0, f.pop(10))), ["groups"])
expect_fault("missing wording while the catalog field is missing",
             changed(lambda f: f[4].update(title={"from": "windowLayout.notYetWritten"})),
             ["windowLayout.notYetWritten"], part="texts")

# A text whose field exists is read from its catalog, whatever wording stands beside it, also from a
# catalog declared with options (fan control has methods).
code, error, generated = run(changed(lambda f: f[2]["title"].update(english="Old wording")), "texts")
if (code != 0 or "hub.titleDockClick" not in generated or "Old wording" in generated
        or "FeatureStrings::fanControl(language).title" not in generated):
    failures.append(f"existing field: exit {code}, {error.strip()!r}")

for failure in failures:
    print("FAIL", failure)
print(f"{7 - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
