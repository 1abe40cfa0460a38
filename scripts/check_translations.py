#!/usr/bin/env python3
"""Checks the translations: the template translations/tockwise.ts holds every
text the sources mark (lupdate run afresh finds no other), and each language's
file translates every one of them, nothing unfinished, obsolete or left
empty, with the same placeholders as the English; the desktop entry and the
AppStream file name each language too.
Usage: scripts/check_translations.py [ROOT]
Updating after a text changed in the sources:
  lupdate -locations none -tr-function-alias QT_TRANSLATE_NOOP+=TW_TEXT,QT_TRANSLATE_N_NOOP+=TW_COUNTED \\
      model time calc list app qt -ts translations/*.ts"""
import glob
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
LUPDATE = "/usr/lib/qt6/bin/lupdate"
SOURCES = ["model", "time", "calc", "list", "app", "qt"]
ALIASES = "QT_TRANSLATE_NOOP+=TW_TEXT,QT_TRANSLATE_N_NOOP+=TW_COUNTED"
PLACEHOLDER = re.compile(r"%(?:[1-9]|s|n)")
problems = []


def messages(path):
    found = {}
    for ctx in ET.parse(path).getroot().findall("context"):
        name = ctx.findtext("name")
        for m in ctx.findall("message"):
            found[(name, m.findtext("source"))] = m
    return found


def short(key):
    return f"{key[0]}: {key[1].splitlines()[0]!r}"


template_path = os.path.join(root, "translations", "tockwise.ts")
template = messages(template_path)
with tempfile.TemporaryDirectory() as work:
    fresh_path = os.path.join(work, "tockwise.ts")
    run = subprocess.run([LUPDATE, "-silent", "-locations", "none", "-tr-function-alias", ALIASES,
                          *SOURCES, "-ts", fresh_path], cwd=root, capture_output=True, text=True)
    if run.returncode != 0:
        problems.append(f"lupdate failed: {run.stderr.strip()}")
        fresh = {}
    else:
        fresh = messages(fresh_path)
for key in sorted(set(fresh) - set(template)):
    problems.append(f"tockwise.ts lacks {short(key)}, marked in the sources")
for key in sorted(set(template) - set(fresh)):
    problems.append(f"tockwise.ts holds {short(key)}, which the sources no longer mark")

languages = []
for path in sorted(glob.glob(os.path.join(root, "translations", "tockwise_*.ts"))):
    lang = os.path.basename(path)[len("tockwise_"):-len(".ts")]
    languages.append(lang)
    done = messages(path)
    for key in sorted(set(template) - set(done)):
        problems.append(f"{lang}: {short(key)} is missing")
    for key, m in sorted(done.items()):
        if key not in template:
            problems.append(f"{lang}: {short(key)} is not in the template")
            continue
        t = m.find("translation")
        kind = t.get("type") if t is not None else "missing"
        if kind in ("unfinished", "obsolete", "vanished", "missing"):
            problems.append(f"{lang}: {short(key)} is {kind}")
            continue
        forms = [f.text or "" for f in t.findall("numerusform")] if m.get("numerus") == "yes" else [t.text or ""]
        wanted = sorted(set(PLACEHOLDER.findall(key[1])))
        for form in forms:
            if not form.strip():
                problems.append(f"{lang}: {short(key)} has an empty translation")
            elif sorted(set(PLACEHOLDER.findall(form))) != wanted:
                problems.append(f"{lang}: {short(key)} has placeholders {PLACEHOLDER.findall(form)}, not {wanted}")
if not languages:
    problems.append("no translations/tockwise_LANG.ts")

desktop = open(os.path.join(root, "packaging", "io.github.tockwise.Tockwise.desktop"), encoding="utf-8").read()
metainfo = ET.parse(os.path.join(root, "packaging", "io.github.tockwise.Tockwise.metainfo.xml")).getroot()
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
for lang in languages:
    for key in ("Name", "Comment"):
        if not re.search(rf"^{key}\[{lang}\]=\S", desktop, re.M):
            problems.append(f"the desktop entry has no {key}[{lang}]")
    for tag in ("name", "summary"):
        if not any(e.get(XML_LANG) == lang and (e.text or "").strip() for e in metainfo.findall(tag)):
            problems.append(f"the AppStream file has no <{tag} xml:lang=\"{lang}\">")

for p in problems:
    print("translations:", p)
print(f"translations: {len(template)} texts, {len(languages)} languages ({', '.join(languages)}), {len(problems)} problems")
sys.exit(1 if problems else 0)
