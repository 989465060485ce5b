#!/usr/bin/env python3
"""Runs every art script, in order, and checks that they are reproducible.

    python3 tools/art/build.py           # write all the art
    python3 tools/art/build.py --check   # make it again in a scratch copy and
                                         # compare with the tree; exit 1 on a difference

The check copies what the scripts read (tools/art, the runtime's language
list, assets/, levels/, the kit's samples) into a scratch folder, removes
what they write, runs them there and compares the two trees file by file:
a generated file that differs, is missing or is left over fails it. So the
committed art is exactly what the scripts make from the committed sources.
"""

import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))

# A level's script is levelNN.py (its own drawings in levelNN_art.py): found
# by name, so a new level needs no list to be kept.
LEVEL_SCRIPT = re.compile(r"level(\d{2,})\.py$")


def level_scripts(root=ROOT):
    """The level scripts under tools/art, in the order of their numbers."""
    found = [n for n in os.listdir(os.path.join(root, "tools", "art")) if LEVEL_SCRIPT.match(n)]
    return sorted(found, key=lambda n: int(LEVEL_SCRIPT.match(n).group(1)))


# In order: the shell's strings files are merged into, the levels read nothing
# the others write.
SCRIPTS = ["common_ui.py", "shell_art.py"] + level_scripts() + ["kit_samples.py"]

# What the scripts read, copied for the check.
INPUTS = ["tools/art", "runtime/strings.cpp", "assets", "levels", "tests/render/data"]


def levels_drawn(root=ROOT):
    """The levels whose art a script draws, and any level with a library in
    the tree: one that no script makes fails the check."""
    folder = os.path.join(root, "levels")
    found = {n for n in os.listdir(folder) if os.path.exists(os.path.join(folder, n, "library.json"))}
    return sorted(found | {script[:-3] for script in level_scripts(root)})


# What the scripts write whole (the shell's strings are merged into assets/strings);
# each level script writes its level's library and strings.
WRITTEN = ["assets/common/library.json", "assets/shell/library.json", "tests/render/data/kit_samples.json"] + [
    "levels/%s/%s" % (level, part) for level in levels_drawn() for part in ("library.json", "strings")]

COMPARED = ["assets", "levels", "tests/render/data"]


def run(root, quiet=False):
    for script in SCRIPTS:
        path = os.path.join(root, "tools", "art", script)
        out = subprocess.run([sys.executable, "-B", path], cwd=root, capture_output=True, text=True)
        if out.returncode != 0:
            sys.stderr.write(out.stdout + out.stderr)
            raise SystemExit("%s failed" % script)
        if not quiet:
            sys.stdout.write(out.stdout)


def differences(a, b, rel=""):
    """Files that differ between two trees, or are in one only."""
    out = []
    cmp = filecmp.dircmp(os.path.join(a, rel), os.path.join(b, rel), ignore=["__pycache__"])
    out += [("only in the tree", os.path.join(rel, n)) for n in cmp.left_only]
    out += [("not in the tree", os.path.join(rel, n)) for n in cmp.right_only]
    for n in cmp.common_files:
        if not filecmp.cmp(os.path.join(a, rel, n), os.path.join(b, rel, n), shallow=False):
            out.append(("differs", os.path.join(rel, n)))
    for d in cmp.common_dirs:
        out += differences(a, b, os.path.join(rel, d))
    return out


def check():
    scratch = tempfile.mkdtemp(prefix="art-check-")
    try:
        for rel in INPUTS:
            src, dst = os.path.join(ROOT, rel), os.path.join(scratch, rel)
            if os.path.isdir(src):
                shutil.copytree(src, dst, ignore=shutil.ignore_patterns("__pycache__"))
            elif os.path.exists(src):
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                shutil.copy2(src, dst)
        for rel in WRITTEN:
            p = os.path.join(scratch, rel)
            if os.path.isdir(p):
                shutil.rmtree(p)
            elif os.path.exists(p):
                os.remove(p)
        run(scratch, quiet=True)
        found = []
        for rel in COMPARED:
            found += differences(ROOT, scratch, rel)
        if found:
            print("The art scripts do not make the committed art (run python3 tools/art/build.py):")
            for what, path in found:
                print("  %s: %s" % (what, path))
            return 1
        print("art: the scripts make the committed art")
        return 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        raise SystemExit(check())
    if sys.argv[1:]:
        raise SystemExit(__doc__)
    run(ROOT)
