# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

"""Checks the licences and notices in a folder the program was installed
or unpacked into, against what the linker put into the program (its map)
and what Qt's source says of the third-party code in Qt's libraries:

  - the program's MIT licence, Qt's LGPL-3.0 and the GPL-3.0 it builds on;
  - a notice for every library and object file outside this build that
    gave the program bytes, naming it on its "Linked from:" line; and for
    every member of Qt's libraries that Qt's qt_attribution.json files say
    is third-party code, that component's notice naming the member;
  - the word on the source: Qt's Debian source package and version, and
    each of our patches to it.

  check_notices.py FOLDER MAP QT-PREFIX BUILD-DIR
"""

import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "packaging" / "windows"))
from download import linked  # noqa: E402

folder, map_path, qt, build = (pathlib.Path(p).resolve() for p in sys.argv[1:5])
failures = []


def read(name):
    path = folder / name
    if not path.is_file():
        failures.append(f"no {name} in {folder}")
        return ""
    return path.read_text(encoding="utf-8", errors="replace").replace("\r\n", "\n")


for name, words in (("LICENCE.txt", "Permission is hereby granted"),
                    ("LGPL-3.0.txt", "GNU LESSER GENERAL PUBLIC LICENSE"),
                    ("GPL-3.0.txt", "GNU GENERAL PUBLIC LICENSE")):
    if words not in read(name):
        failures.append(f"{name} does not say '{words}'")
if "Version 3" not in read("LGPL-3.0.txt") or "Version 3" not in read("GPL-3.0.txt"):
    failures.append("the LGPL or the GPL is not version 3")

notices = read("THIRD-PARTY-NOTICES.txt")
# Each notice: a title between two rules, then its fields.
heads = list(re.finditer(r"^={78}\n(.+)\n={78}\n", notices, re.M))
named = {}  # a name on a "Linked from:" line -> the titles of the notices naming it
for head, after in zip(heads, heads[1:] + [None]):
    title, body = head.group(1), notices[head.end():after.start() if after else None]
    line = re.search(r"^Linked from: (.*)$", body, re.M)
    for name in (line.group(1).split(", ") if line else []):
        named.setdefault(name, set()).add(title.strip())

index = json.loads((qt / "share" / "attributions" / "index.json").read_text())
names = {a["id"]: a["name"] for a in index["attributions"]}
for (file, member), _ in sorted(linked(map_path).items()):
    path = pathlib.Path(file)
    path = (build / path).resolve() if not path.is_absolute() else path.resolve()
    if path.is_relative_to(build):
        continue  # the program's own objects, under LICENCE.txt
    library = path.name
    if library not in named and f"{library}({member})" not in named:
        failures.append(f"{library} is linked into the program, but no notice names it")
        continue
    if path.is_relative_to(qt) and member:
        for owner in index["objects"].get(str(path.relative_to(qt)), {}).get(member, []):
            titles = named.get(library, set()) | named.get(f"{library}({member})", set())
            if not any(t.startswith(names[owner]) for t in titles):
                failures.append(f"{library}({member}) is {names[owner]}'s, whose notice "
                                "does not name it")

source = read("SOURCE.txt")
for word in [f"qt6-base={index['source']['version']}"] + index["source"]["patches"]:
    if word not in source:
        failures.append(f"SOURCE.txt does not name {word}")

for failure in sorted(set(failures)):
    print("FAIL:", failure)
if not failures:
    print(f"Notices: {len(heads)} in {folder.name}, for every library linked in")
sys.exit(1 if failures else 0)
