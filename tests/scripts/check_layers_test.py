#!/usr/bin/env python3
"""The layering check passes on the real tree and names every forbidden include planted in a copy."""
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
    failures.append("the source tree breaks its layers:\n" + real.stdout)

planted = {
    "platform/core/A.cpp": ('#include "core/settings/DefaultsKey.h"', True),
    "core/settings/B.cpp": ('#include "capture/WatermarkStyle.h"', True),
    "core/features/C.cpp": ('#include "app/services/AppInfo.h"', True),
    "capture/D.cpp": ('#include "app/startup/AppDelegate.h"', True),
    "app/hud/E.cpp": ('#include "app/windows/AppWindows.h"', True),
    "power/F.cpp": ('#include "monitor/Secret_p.h"', True),
    "monitor/G.cpp": ('#include "monitor/Secret_p.h"', False),
    "capture/H.cpp": ('#include "app/look/ViewEngine.h"', False),
    "app/startup/I.cpp": ('#include "app/windows/AppWindows.h"', False),
    "core/system/J.cpp": ('#include "platform/core/Paths.h"', False),
}
with tempfile.TemporaryDirectory() as tree:
    for path, (line, _) in planted.items():
        full = os.path.join(tree, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write("// a file\n" + line + "\n")
    result = run(tree)
    if result.returncode != 1:
        failures.append(f"planted includes gave exit status {result.returncode}")
    for path, (line, forbidden) in planted.items():
        named = any(out.startswith(path + ":2:") for out in result.stdout.splitlines())
        if named != forbidden:
            failures.append(f"{path}: {line} {'not named' if forbidden else 'named although allowed'}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
