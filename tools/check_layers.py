#!/usr/bin/env python3
"""Includes and imports point only downwards.

The C++ folders are layers (DESIGN.md): the runtime at the bottom, drawing and
the platform's services over it, the room engine beside them, the shell's four
folders over those, and the program on top. The art scripts have the same
shape: the kit knows nothing of the shell's art or of any level, and a level's
script knows only the kit and its own drawings.

Prints every include or import that points the wrong way, with its place, and
exits 1 when there is one."""
import ast
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SHELL = {"shell", "levelflow", "economy", "online"}
BELOW = {
    "runtime": {"runtime"},
    "render": {"render", "runtime"},
    "platform": {"platform", "runtime"},
    "room": {"room", "runtime"},
    **{folder: SHELL | {"room", "platform", "runtime"} for folder in SHELL},
    "app": SHELL | {"app", "room", "platform", "render", "runtime"},
    "tools": {"room", "platform", "render", "runtime"},
    "bench": SHELL | {"bench", "app", "room", "platform", "render", "runtime"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def cpp_faults():
    faults = []
    for top, allowed in BELOW.items():
        base = os.path.join(ROOT, top)
        for folder, dirs, files in os.walk(base):
            dirs[:] = [d for d in dirs if d != "art"]
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    for n, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1) in BELOW and m.group(1) not in allowed:
                            rel = os.path.relpath(path, ROOT)
                            faults.append(f"{rel}:{n}: {top}/ includes {m.group(1)}/, a layer above it")
    return faults


def imports(path):
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read(), path)
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            for a in node.names:
                yield node.lineno, a.name.split(".")[0]
        elif isinstance(node, ast.ImportFrom) and node.module and node.level == 0:
            yield node.lineno, node.module.split(".")[0]


def art_faults():
    art = os.path.join(ROOT, "tools", "art")
    local = {n[:-3] for n in os.listdir(art) if n.endswith(".py")} | {"kit"}
    level = re.compile(r"^level(\d\d)(_art)?$")
    faults = []

    def check(path, allowed, who):
        for n, module in imports(path):
            if module in local and not allowed(module):
                faults.append(f"{os.path.relpath(path, ROOT)}:{n}: {who} imports {module}")

    kit = os.path.join(art, "kit")
    for name in sorted(os.listdir(kit)):
        if name.endswith(".py"):
            check(os.path.join(kit, name), lambda m: m == "kit", "the art kit")
    for name in sorted(os.listdir(art)):
        m = level.match(name[:-3]) if name.endswith(".py") else None
        if m:
            own = "level" + m.group(1) + "_art"
            check(os.path.join(art, name), lambda mod, own=own: mod in ("kit", own), "a level's script")
    return faults


def main():
    faults = cpp_faults() + art_faults()
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("layers: every include and import points downwards")
    return 0


if __name__ == "__main__":
    sys.exit(main())
