#!/usr/bin/env python3
"""Shows that check-layers.py refuses what it must: builds small project trees and runs it."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-layers.py")


def tree(files):
    root = tempfile.mkdtemp()
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    return root


def base(extra_readme="", layers="low/a\n  low/b\n  high\n"):
    return {
        "CMakeLists.txt": f"set(LAYERS\n  {layers})\n",
        "README.md": "## Layers\n1. `low/a/`: a.\n2. `low/b/`: b.\n3. `high/`: c.\n" + extra_readme,
        "low/a/CMakeLists.txt": "add_subsystem_library(low_a DEPS Threads::Threads)\n",
        "low/a/A.h": "#pragma once\n",
        "low/a/detail/Inner.h": "#pragma once\n",
        "low/b/CMakeLists.txt": "add_subsystem_library(low_b DEPS low_a)\n",
        "low/b/B.h": '#include "low/a/A.h"\n',
        "high/CMakeLists.txt": "add_subsystem_library(high DEPS low_b)\n",
        "high/H.cpp": '#include "low/b/B.h"\n',
    }


def run(files):
    p = subprocess.run([sys.executable, CHECK, tree(files)], capture_output=True, text=True)
    return p.returncode, p.stdout


cases = [
    ("a clean tree passes", {}, 0, "every include within its layer"),
    ("a dependency's dependency is refused", {"high/X.cpp": '#include "low/a/A.h"\n'}, 1,
     'includes "low/a/A.h" of low_a (not a declared dependency of high)'),
    ("a later layer is refused", {"low/a/Y.cpp": '#include "high/H.h"\n'}, 1, "(a later layer of low_a)"),
    ("another library's internals are refused", {"low/b/Z.cpp": '#include "low/a/detail/Inner.h"\n'}, 1,
     "reaches into another library's internals"),
    ("a misnamed library is refused", {"high/CMakeLists.txt": "add_subsystem_library(top DEPS low_b)\n"}, 1,
     "library is 'top', expected 'high'"),
    ("sources beside library sub-folders are refused", {"low/Loose.cpp": "\n"}, 1,
     "low/ holds sources and library sub-folders"),
    ("a README list that differs is refused",
     {"README.md": "## Layers\n1. `low/b/`: b.\n2. `low/a/`: a.\n3. `high/`: c.\n"}, 1, "README.md '## Layers' lists"),
]
failed = 0
for name, change, code, text in cases:
    files = base()
    files.update(change)
    got, out = run(files)
    if got != code or text not in out:
        failed += 1
        print(f"FAIL {name}: exit {got}, output:\n{out}")
    else:
        print(f"ok   {name}")
sys.exit(1 if failed else 0)
