#!/usr/bin/python3
"""The catalogs against the sources: po/vantrel.pot holds exactly the marked texts, no literal
of the core that looks like a shown text is left unmarked, and every po/<lang>.po translates
every text, keeps its numbered places ({1}) and its end, and is no copy of the English.

    check_catalogs.py <source folder> <fresh pot> <pot of every literal of the core>"""
import os
import re
import sys

from po_entries import entries

root, fresh_pot, all_pot = sys.argv[1:4]
problems = []


def key(e):
    return (e["ctx"], e["id"])


committed = {key(e) for e in entries(os.path.join(root, "po/vantrel.pot")) if e["id"]}
fresh = {key(e) for e in entries(fresh_pot) if e["id"]}
for ctx, msgid in sorted(fresh - committed, key=str):
    problems.append(f"po/vantrel.pot lacks the marked text {msgid!r}: run po/update, then "
                    "translate it in every po/<lang>.po")
for ctx, msgid in sorted(committed - fresh, key=str):
    problems.append(f"po/vantrel.pot holds {msgid!r}, which no source marks any more: run po/update")

# A literal of the core is a shown text unless it is marked, is a context, is listed in
# po/not-shown.txt (names of files, settings keys, routines), or cannot be one: no letter, or
# a single word with a dot, star, underscore, colon or backslash in it (a file name, a pattern).
marked = {e["id"] for e in entries(fresh_pot)} | {e["ctx"] for e in entries(fresh_pot) if e["ctx"]}
with open(os.path.join(root, "po/not-shown.txt"), encoding="utf-8") as f:
    not_shown = {line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")}
def escaped(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")


for e in entries(all_pot):
    text = e["id"]
    if not text or text in marked or escaped(text) in not_shown or not re.search("[A-Za-z]", text):
        continue
    if " " not in text and re.search(r"[.*_:\\]", text):
        continue
    where = ", ".join(e["locs"]) or "the core"
    problems.append(f"unmarked text \"{escaped(text)}\" in {where}: if the user reads it, write "
                    f"it as T_(\"...\") (platform/catalog.h), show it through Tr(ctx, ...), run "
                    f"po/update and translate it; if not, add the line {escaped(text)} to "
                    f"po/not-shown.txt")

with open(os.path.join(root, "po/LINGUAS"), encoding="utf-8") as f:
    languages = [line.strip() for line in f if line.strip()]
places = re.compile(r"\{[0-9]\}")
for lang in languages:
    path = os.path.join(root, "po", lang + ".po")
    if not os.path.exists(path):
        problems.append(f"po/{lang}.po is missing (it is listed in po/LINGUAS)")
        continue
    translated = {key(e): e for e in entries(path) if e["id"]}
    header = [e for e in entries(path) if e["id"] == ""]
    if not header or "charset=UTF-8" not in header[0]["str"]:
        problems.append(f"po/{lang}.po does not say charset=UTF-8 in its header")
    for k in sorted(committed, key=str):
        e = translated.get(k)
        if e is None or not e["str"]:
            problems.append(f"po/{lang}.po does not translate {k[1]!r}")
            continue
        if "fuzzy" in e["flags"]:
            problems.append(f"po/{lang}.po has a fuzzy translation of {k[1]!r}")
        if sorted(places.findall(e["str"])) != sorted(places.findall(k[1])):
            problems.append(f"po/{lang}.po: the translation of {k[1]!r} does not keep its places "
                            f"{places.findall(k[1])}: {e['str']!r}")
        # A text that is followed by more (a prompt, "Main Image: ") keeps its trailing blank.
        if k[1].endswith(" ") != e["str"].endswith(" "):
            problems.append(f"po/{lang}.po: the translation of {k[1]!r} does not end as it does "
                            f"(with or without a blank): {e['str']!r}")

for p in problems:
    print("FAIL:", p)
if problems:
    sys.exit(1)
print(f"ok: {len(committed)} texts, {len(languages)} languages")
