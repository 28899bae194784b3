#!/usr/bin/env python3
"""Checks the project's layering and prints it.

    tools/check_layers.py [BUILD_DIR]

1. Includes: every `#include "folder/..."` of a product source must point to its own library or
   to one that stands lower in LAYERS; libraries of one rank (the feature folders) never include
   each other.
2. Platform headers (SDL, SQLite, curl, JNI) appear in engine/ only.
3. With a build directory: the project's static libraries, read from their symbols (which
   library defines what another uses), have no cycle and use nothing from a library that
   stands higher or beside them.

Exits 1 on any fault, printing each one.
"""
import os
import re
import subprocess
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (folder, library, rank). A file belongs to the longest folder that holds it; it may include
# its own library and any library of a lower rank. game/features/<name> are one library each.
LAYERS = [
    ("engine", "engine", 0),
    ("framework", "framework", 1),
    ("login", "login", 2),
    ("report", "report", 2),
    ("ads", "ads", 3),
    ("game/core", "game_core", 4),
    ("game/services", "game_services", 5),
    ("game/board", "game_board", 6),
    ("game/hud", "game_hud", 7),
    ("game/features/*", "game_feature_*", 8),
    ("game/scene", "game_scene", 9),
    ("app", "merge-rally", 10),
]
PRODUCT = ["engine", "framework", "login", "ads", "report", "game", "app"]
FEATURE_RANK = next(rank for folder, _, rank in LAYERS if folder == "game/features/*")
PLATFORM = re.compile(r'#\s*include\s*[<"](SDL[^>"]*|sqlite3\.h|curl/[^>"]*|jni\.h|jni_md\.h)[>"]')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".inl")


def layer_of(path):
    """(library, rank) of a repository-relative path, or None outside the table."""
    parts = path.split("/")
    if len(parts) >= 3 and parts[0] == "game" and parts[1] == "features":
        if len(parts) == 3:  # a file directly in game/features/ belongs to no feature
            return ("game/features", FEATURE_RANK)
        return ("game_feature_" + parts[2], FEATURE_RANK)
    best = None
    for folder, lib, rank in LAYERS:
        if "*" in folder:
            continue
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, lib, rank)
    return (best[1], best[2]) if best else None


def sources():
    for top in PRODUCT:
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if name.endswith(SOURCE):
                    full = os.path.join(dirpath, name)
                    yield os.path.relpath(full, ROOT), full


def check_includes(faults):
    for rel, full in sorted(sources()):
        with open(full, encoding="utf-8", errors="replace") as f:
            text = f.read()
        own = layer_of(rel)
        if not rel.startswith("engine/"):
            for m in PLATFORM.finditer(text):
                faults.append(f"{rel}: platform header <{m.group(1)}> above engine/")
        if own is None:
            continue
        for target in INCLUDE.findall(text):
            if not os.path.exists(os.path.join(ROOT, target)):
                continue  # a header next to the file, or not ours
            to = layer_of(target)
            if to is None or to[0] == own[0]:
                continue
            if own[0] == "game/features" or to[0] == "game/features":
                faults.append(f"{rel}: includes {target}: game/features/ holds feature folders only")
            elif to[1] > own[1]:
                faults.append(f"{rel}: upward include of {target} ({own[0]} -> {to[0]})")
            elif to[1] == own[1]:
                faults.append(f"{rel}: includes {target} of {to[0]}, a library beside {own[0]}")


def archives(build):
    """Library name -> path of every static library the build makes (as build.ninja lists
    them, so that archives left over from libraries since removed do not count)."""
    found = {}
    ninja = os.path.join(build, "build.ninja")
    if os.path.exists(ninja):
        with open(ninja, encoding="utf-8") as f:
            for line in f:
                m = re.match(r"build ([^:]*?lib([\w.+-]+)\.a):", line)
                if m and os.path.exists(os.path.join(build, m.group(1))):
                    found[m.group(2)] = os.path.join(build, m.group(1))
        return found
    for dirpath, dirs, files in os.walk(build):
        dirs[:] = [d for d in dirs if d not in ("_deps", "tests", "bench", "CMakeFiles")]
        for name in files:
            if name.startswith("lib") and name.endswith(".a"):
                found[name[3:-2]] = os.path.join(dirpath, name)
    return found


def symbols(path):
    """(strong definitions, undefined uses) of an archive."""
    out = subprocess.run(["nm", "-g", path], capture_output=True, text=True, check=True).stdout
    defined, used = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] == "U":
            used.add(parts[1])
        elif len(parts) == 3 and parts[1] in "TDBRGSC":
            # Weak symbols (inline functions, template instances) are defined wherever they are
            # used, so they say nothing about who depends on whom.
            defined.add(parts[2])
    return defined, used - defined


def rank_of_library(lib):
    for folder, name, rank in LAYERS:
        if name == lib:
            return rank
    if lib.startswith("game_feature_"):
        return FEATURE_RANK
    if lib.startswith("engine_"):  # the engine's own parts (the JNI bindings)
        return 0
    return None


def order(lib):
    rank = rank_of_library(lib)
    return (99 if rank is None else rank, lib)


def check_symbols(build, faults):
    libs = archives(build)
    if not libs:
        faults.append(f"{build}: no static libraries found (build first)")
        return
    table = {lib: symbols(path) for lib, path in libs.items()}
    owner = {}
    for lib, (defined, _) in table.items():
        for sym in defined:
            owner.setdefault(sym, lib)
    deps = defaultdict(lambda: defaultdict(int))
    for lib, (_, used) in table.items():
        for sym in used:
            other = owner.get(sym)
            if other and other != lib:
                deps[lib][other] += 1
    print("Static libraries and what they use (symbol counts, read with nm):")
    for lib in sorted(libs, key=order):
        uses = ", ".join(f"{o} ({n})" for o, n in sorted(deps[lib].items(), key=lambda kv: order(kv[0])))
        print(f"  {lib:<24} -> {uses or '-'}")
        for other in deps[lib]:
            mine, theirs = rank_of_library(lib), rank_of_library(other)
            if mine is not None and theirs is not None and theirs >= mine and not (
                    lib.startswith("engine") and other.startswith("engine")):
                faults.append(f"lib{lib}.a uses {deps[lib][other]} symbols of lib{other}.a, "
                              f"which does not stand below it")
    for cycle in cycles({lib: set(d) for lib, d in deps.items()}):
        faults.append("library cycle: " + " -> ".join(cycle + [cycle[0]]))


def cycles(graph):
    """Strongly connected components of more than one library (Tarjan)."""
    index, low, stack, on, result, counter = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                result.append(sorted(comp))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return result


def check_cmake(faults):
    for dirpath, dirs, files in os.walk(ROOT):
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        for name in files:
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                full = os.path.join(dirpath, name)
                with open(full, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        code = line.split("#", 1)[0]
                        if "LINK_GROUP" in code or "RESCAN" in code:
                            faults.append(f"{os.path.relpath(full, ROOT)}:{number}: link group")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else None
    print("Layer table (a folder includes its own library and the ranks below it only):")
    for folder, lib, rank in LAYERS:
        print(f"  {rank}  {folder + '/':<22} {lib}")
    faults = []
    check_includes(faults)
    check_cmake(faults)
    if build:
        check_symbols(build, faults)
    for fault in faults:
        print("FAULT: " + fault)
    print(f"{len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
