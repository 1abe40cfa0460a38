#!/usr/bin/env python3
"""Checks the shape of the code: Qt only in qt/ (and what drives it), every
folder depending only on the folders below it, and no circle of includes.
Usage: scripts/check_structure.py [ROOT]"""
import os
import re
import sys

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))

# The program's folders from the ground up; a file may include its own
# folder and those of a lower rank.
RANK = {"model": 0, "time": 1, "calc": 1, "list": 2, "app": 3, "qt": 4}
# Code that must not know Qt: the program below qt/, and the tests of it.
QT_FREE = ["model", "time", "calc", "list", "app", "tests/time", "tests/calc", "tests/list", "tests/app", "tests/model",
           "tests/support/fake_clock.h", "tests/support/fake_clock.cpp", "fuzz/model"]
QT_INCLUDE = re.compile(r'#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/[^>"]*|q[a-z_]+\.h|qt/[^>"]*)[>"]')
LOCAL_INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')

problems = []


def sources(folder):
    base = os.path.join(root, folder)
    for dirpath, _, names in os.walk(base):
        for n in sorted(names):
            if n.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(dirpath, n), root)


def read(path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


for folder in QT_FREE:
    for path in sources(folder):
        for m in QT_INCLUDE.finditer(read(path)):
            problems.append(f"{path}: includes {m.group(1)}, but only qt/ may know Qt")

# Qt's private headers only behind the one seam that names what it leans on.
QT_PRIVATE_INCLUDE = re.compile(r'#\s*include\s*[<"]((?:Qt[A-Za-z]*/)?(?:qpa|private)/[^>"]*|[^>"]*_p\.h)[>"]')
for path in sources("qt"):
    if not path.startswith("qt/qt_private/"):
        for m in QT_PRIVATE_INCLUDE.finditer(read(path)):
            problems.append(f"{path}: includes {m.group(1)}, but only qt/qt_private/ may lean on Qt's private side")

# Each .h with its .cpp is one unit; an include is an edge between units.
edges = {}
for folder in RANK:
    for path in sources(folder):
        unit = os.path.splitext(path)[0]
        edges.setdefault(unit, set())
        for inc in LOCAL_INCLUDE.findall(read(path)):
            target = os.path.splitext(inc)[0]
            if target == unit or not os.path.exists(os.path.join(root, inc)):
                continue
            edges[unit].add(target)
            src, dst = path.split("/")[0], inc.split("/")[0]
            if dst in RANK and src != dst and RANK[dst] >= RANK[src]:
                problems.append(f"{path}: includes {inc}, but {src}/ may only depend on folders below it")

# A circle of includes between units.
state = {}


def visit(unit, stack):
    state[unit] = "open"
    stack.append(unit)
    for nxt in sorted(edges.get(unit, ())):
        if state.get(nxt) == "open":
            circle = stack[stack.index(nxt):] + [nxt]
            problems.append("a circle of includes: " + " -> ".join(circle))
        elif nxt not in state:
            visit(nxt, stack)
    stack.pop()
    state[unit] = "done"


for unit in sorted(edges):
    if unit not in state:
        visit(unit, [])

for p in problems:
    print("structure:", p)
units = len(edges)
print(f"structure: {units} units checked, {len(problems)} problems")
sys.exit(1 if problems else 0)
