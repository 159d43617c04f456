#!/usr/bin/env python3
"""The structure check passes on the real tree and names, as file:line, every break planted in a copy."""
import json
import os
import subprocess
import sys
import tempfile

script, source_root = sys.argv[1], sys.argv[2]


def run(root):
    return subprocess.run([sys.executable, script, root], capture_output=True, text=True)


failures = []
real = run(source_root)
if real.returncode != 0:
    failures.append("the source tree breaks its structure:\n" + real.stdout)

# Each planted file holds one include on its second line; True where the check must name it.
planted = {
    # layers
    "platform/core/A.cpp": ('#include "core/settings/DefaultsKey.h"', True),
    "core/settings/B.cpp": ('#include "capture/WatermarkStyle.h"', True),
    "core/features/C.cpp": ('#include "app/services/AppInfo.h"', True),
    "capture/D.cpp": ('#include "app/startup/AppDelegate.h"', True),
    "app/hud/E.cpp": ('#include "app/windows/AppWindows.h"', True),
    "app/look/F.cpp": ('#include "island/NotchSupport.h"', True),
    "app/startup/G.cpp": ('#include "app/windows/AppWindows.h"', False),
    "core/apps/H.cpp": ('#include "platform/core/Paths.h"', False),
    "capture/I.cpp": ('#include "app/look/ViewEngine.h"', False),
    # private headers
    "monitor/J.cpp": ('#include "monitor/Secret_p.h"', False),
    "permissions/K.cpp": ('#include "monitor/Secret_p.h"', True),
    # feature areas: only what their area.json declares
    "clipboard/L.cpp": ('#include "panel/PanelLayout.h"', True),
    "keepawake/M.cpp": ('#include "panel/PanelLayout.h"', False),
    "keepawake/N.cpp": ('#include "shortcuts/GlobalShortcut.h"', True),
    "settings/pages/O.cpp": ('#include "settings/SettingsRouter.h"', False),
    "settings/pages/P.cpp": ('#include "keepawake/KeepAwakeManager.h"', True),
    # a cycle between folders, and one between files of a folder
    "core/one/Q.cpp": ('#include "core/two/Two.h"', True),
    "core/two/R.cpp": ('#include "core/one/One.h"', True),
    "core/three/S.cpp": ('#include "core/three/T.h"', True),
    "core/three/T.cpp": ('#include "core/three/S.h"', True),
    "core/three/U.cpp": ('#include "core/three/S.h"', False),
}
declarations = {
    "keepawake": ["panel"],
    "settings/pages": ["settings"],
    # declared in a circle: each names the other on its third line
    "alpha": ["beta"],
    "beta": ["alpha"],
}
with tempfile.TemporaryDirectory() as tree:
    for path, (line, _) in planted.items():
        full = os.path.join(tree, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write("// a file\n" + line + "\n")
    # The headers that plants include inside the tree, so that their areas exist.
    for name in ("core/three/S.h", "core/three/T.h", "panel/PanelLayout.h", "settings/SettingsRouter.h"):
        os.makedirs(os.path.dirname(os.path.join(tree, name)), exist_ok=True)
        open(os.path.join(tree, name), "w").close()
    for area, depends in declarations.items():
        os.makedirs(os.path.join(tree, area), exist_ok=True)
        with open(os.path.join(tree, area, "area.json"), "w") as f:
            f.write("{\n    \"depends\":\n        " + json.dumps(depends) + "\n}\n")
    result = run(tree)
    if result.returncode != 1:
        failures.append(f"planted breaks gave exit status {result.returncode}")
    lines = result.stdout.splitlines()
    for path, (line, forbidden) in planted.items():
        named = any(out.startswith(path + ":2:") for out in lines)
        if named != forbidden:
            failures.append(f"{path}: {line} {'not named' if forbidden else 'named although allowed'}")
    for area in ("alpha", "beta"):
        if not any(out.startswith(f"{area}/area.json:3:") and "go round" in out for out in lines):
            failures.append(f"{area}/area.json: the declared circle is not named")
    for area in ("keepawake", "settings/pages"):
        if any(out.startswith(f"{area}/area.json") for out in lines):
            failures.append(f"{area}/area.json: named although its declaration is sound")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
