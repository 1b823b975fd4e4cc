#!/usr/bin/env python3
"""Holds the layer stack: every project include must name a library its includer may use.

A file of a library may include headers of its own library and of the libraries its
CMakeLists.txt names (DEPS or PRIVATE_DEPS), never one it reaches only through a dependency's
dependency, never a later layer, and never another library's detail/ folder. A test or
benchmark may include what its executable names and what those libraries name. The README's
"Layers" list must be the top-level CMakeLists.txt's LAYERS list, in the same order, and no
folder may hold both a library's sources and library sub-folders.

Usage: check-layers.py [project root]. Prints every violation; exits 1 if there is any.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
SOURCE_EXT = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
CALL = re.compile(r"(add_subsystem_library|add_subsystem_tests)\(\s*([\w]+)([^)]*)\)", re.S)

problems = []


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def parse_layers():
    text = read(os.path.join(ROOT, "CMakeLists.txt"))
    m = re.search(r"set\(LAYERS\s+([^)]*)\)", text)
    if not m:
        sys.exit("check-layers: no LAYERS list in CMakeLists.txt")
    return [w for w in m.group(1).split() if not w.startswith("#")]


def parse_call(folder):
    """(kind, name, deps) of the add_subsystem_* call in folder/CMakeLists.txt, or None."""
    path = os.path.join(ROOT, folder, "CMakeLists.txt")
    if not os.path.exists(path):
        return None
    m = CALL.search(re.sub(r"#[^\n]*", "", read(path)))
    if not m:
        return None
    words = m.group(3).split()
    deps = [w for w in words if w not in ("DEPS", "PRIVATE_DEPS")]
    return m.group(1), m.group(2), deps


def readme_layers():
    text = read(os.path.join(ROOT, "README.md"))
    m = re.search(r"^## Layers\n(.*?)(?=^## |\Z)", text, re.M | re.S)
    if not m:
        problems.append("README.md: no '## Layers' section")
        return []
    return re.findall(r"^(?:\d+\.|-)\s+`([^`]+)/`", m.group(1), re.M)


def sources(folder, recurse_libraries=False):
    """Source files of a library folder (its own files and detail/, not library sub-folders)."""
    base = os.path.join(ROOT, folder)
    for dirpath, dirnames, filenames in os.walk(base):
        rel = os.path.relpath(dirpath, ROOT)
        if rel != folder and os.path.exists(os.path.join(dirpath, "CMakeLists.txt")) and not recurse_libraries:
            dirnames[:] = []
            continue
        for f in filenames:
            if f.endswith(SOURCE_EXT):
                yield os.path.join(rel, f)


def owner_of(include, layers):
    """The layer folder an include path belongs to (longest prefix), or None."""
    best = None
    for layer in layers:
        if include.startswith(layer + "/") and (best is None or len(layer) > len(best)):
            best = layer
    return best


def main():
    layers = parse_layers()
    lib_of = {}
    deps_of = {}
    for layer in layers:
        call = parse_call(layer)
        if call is None:
            problems.append(f"{layer}/CMakeLists.txt: no add_subsystem_library call")
            continue
        _, name, deps = call
        expected = layer.replace("/", "_")
        if name != expected:
            problems.append(f"{layer}/CMakeLists.txt: library is '{name}', expected '{expected}'")
        lib_of[layer] = name
        deps_of[name] = set(deps)
    folder_of = {v: k for k, v in lib_of.items()}
    order = {lib_of[l]: i for i, l in enumerate(layers) if l in lib_of}

    # README and CMakeLists name one list.
    listed = readme_layers()
    if listed and listed != layers:
        problems.append("README.md '## Layers' lists " + ", ".join(listed) +
                        "; CMakeLists.txt LAYERS is " + ", ".join(layers))

    # No folder holds both sources and library sub-folders.
    for dirpath, dirnames, filenames in os.walk(ROOT):
        rel = os.path.relpath(dirpath, ROOT)
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and d != "build"]
        top = rel.split(os.sep)[0]
        if rel == "." or top in ("tests", "bench", "scripts", "build", "resources", "cmake"):
            continue
        has_sources = any(f.endswith(SOURCE_EXT) for f in filenames)
        has_library_children = any(os.path.exists(os.path.join(dirpath, d, "CMakeLists.txt")) for d in dirnames)
        if has_sources and has_library_children:
            problems.append(f"{rel}/ holds sources and library sub-folders")

    def check_file(path, allowed, self_lib, label, tested=None):
        for inc in INCLUDE.findall(read(os.path.join(ROOT, path))):
            if inc.startswith("tests/"):
                continue
            layer = owner_of(inc, layers)
            if layer is None:
                continue  # a third-party or generated header, or a file outside the layers
            lib = lib_of.get(layer)
            if lib == self_lib:
                continue
            if lib not in allowed:
                later = self_lib in order and lib in order and order[lib] > order[self_lib]
                why = "a later layer" if later else "not a declared dependency"
                problems.append(f"{path}: includes \"{inc}\" of {lib} ({why} of {label})")
            elif "/detail/" in inc[len(layer):] and lib != tested:
                problems.append(f"{path}: reaches into another library's internals \"{inc}\"")

    for layer, lib in lib_of.items():
        for path in sources(layer):
            check_file(path, deps_of[lib], lib, lib)

    # Tests and benchmarks: their executable's libraries and what those libraries name.
    def widen(libs):
        out = set(libs)
        for l in libs:
            out |= deps_of.get(l, set())
        return out

    for layer in layers:
        folder = os.path.join("tests", layer)
        call = parse_call(folder)
        if call is None:
            continue
        _, name, deps = call
        for path in sources(folder):
            # A library's own tests may look into its internals.
            check_file(path, widen(deps), None, name, tested=lib_of.get(layer))

    bench = os.path.join(ROOT, "bench")
    if os.path.isdir(bench):
        for d in sorted(os.listdir(bench)):
            dep_file = os.path.join(bench, d, "deps.cmake")
            if not os.path.exists(dep_file):
                continue
            m = re.search(r"set\(BENCH_DEPS\s+([^)]*)\)", read(dep_file))
            deps = m.group(1).split() if m else []
            for path in sources(os.path.join("bench", d)):
                check_file(path, widen(deps), None, d)

    for p in problems:
        print(p)
    if problems:
        print(f"check-layers: {len(problems)} problem(s)")
        return 1
    print(f"check-layers: {len(lib_of)} libraries, every include within its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
