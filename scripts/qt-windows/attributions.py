# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

"""Keeps, in a Qt prefix just installed, what Qt's source says of the
third-party code in it, for the notices and the bill of materials of a
program linked with it (packaging/windows/download.py):

  PREFIX/share/attributions/index.json
    source:       the Debian source package, its version, our patches
    attributions: every qt_attribution.json entry of the source, with the
                  files of its licence texts (copied beside the index)
    objects:      for each static library of the prefix, the members built
                  from those components' files, and whose they are
  PREFIX/share/attributions/LICENSES/  Qt's own licence texts
  PREFIX/share/attributions/debian-copyright  the source's debian/copyright

A member counts as a component's when it was compiled from a file of the
component's folder, or when among what it was compiled from (ninja's record
of each object's inputs: the source and the headers it read) is a file that
the component's entry lists, as Qt's tables of Unicode and locale data are
headers, or a file of its folder that is code (Qt's hashes include the
sources of md5, sha1 and the like). A header of a folder alone does not
count: Qt's bundled libraries find one another's config.h and public
headers, which bring no code.

  attributions.py SOURCE BUILD PREFIX DEBIAN-VERSION PATCH...
"""

import json
import os
import pathlib
import re
import shutil
import subprocess
import sys

source, build, prefix = (pathlib.Path(p).resolve() for p in sys.argv[1:4])
debian_version = sys.argv[4]
patches = [pathlib.Path(p).name for p in sys.argv[5:]]
out = prefix / "share" / "attributions"
shutil.rmtree(out, ignore_errors=True)
out.mkdir(parents=True)


def listed(value):
    """A field of qt_attribution.json that is a list or a string of words."""
    if value is None:
        return []
    return value.split() if isinstance(value, str) else list(value)


# Every entry of every qt_attribution.json but the tests' and examples'.
attributions = []
for path in sorted(source.glob("src/**/qt_attribution.json")):
    folder = path.parent.relative_to(source)
    entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
    for entry in entries if isinstance(entries, list) else [entries]:
        files = [os.path.normpath(folder / f) for f in listed(entry.get("Files"))]
        texts = []
        for name in listed(entry.get("LicenseFile")) + listed(entry.get("LicenseFiles")):
            text = os.path.normpath(folder / name)
            (out / text).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(source / text, out / text)
            texts.append(text)
        attributions.append({
            "id": entry["Id"],
            "name": entry["Name"],
            "version": entry.get("Version"),
            "licence": entry.get("LicenseId"),
            "copyright": entry.get("Copyright"),
            "homepage": entry.get("Homepage"),
            "download": entry.get("DownloadLocation"),
            "purl": entry.get("PURL"),
            "cpe": entry.get("CPE"),
            "usage": entry.get("QtUsage"),
            "folder": str(folder),
            "files": files,
            "licence_files": texts,
        })


HEADERS = (".h", ".hh", ".hpp", ".hxx")


def owners(path, compiled):
    """The ids of the components a file of the source belongs to: COMPILED
    says whether it is the file compiled, or one it read."""
    code = compiled or not path.endswith(HEADERS)
    ids = []
    for a in attributions:
        if a["files"]:
            if path in a["files"]:
                ids.append(a["id"])
        elif code and path.startswith(a["folder"] + "/"):
            ids.append(a["id"])
    return ids


# What ninja compiled each object from: the source first, then every header
# it read.
deps = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], check=True,
                      capture_output=True, text=True).stdout
inputs = {}
current = None
for line in deps.splitlines():
    if line and not line.startswith(" "):
        current = line.split(":")[0]
        inputs[current] = []
    elif line.strip() and current:
        inputs[current].append(line.strip())


def in_source(name):
    """A file's path in the source; a file the build made stands for the
    file at the same place in the source (Qt copies libjpeg's sources into
    the build before it compiles them)."""
    path = pathlib.Path(os.path.normpath(build / name))
    for top in source, build:
        try:
            return str(path.relative_to(top))
        except ValueError:
            pass
    return None


# Which objects each static library is made of, from ninja's build edges.
objects = {}
edge = re.compile(r"^build ([^:|]+\.a): \S+ ([^|]*)")
for line in (build / "build.ninja").read_text().splitlines():
    match = edge.match(line)
    if not match:
        continue
    library = match.group(1).replace("$ ", " ")
    installed = [p for p in prefix.rglob(pathlib.Path(library).name)]
    if not installed:
        continue  # a library of the build that is not installed
    members = {}
    for obj in match.group(2).split():
        read = inputs.get(obj, [])
        ids = sorted({i for n, name in enumerate(read) for i in owners(in_source(name) or "", n == 0)})
        if ids:
            members.setdefault(pathlib.Path(obj).name, [])
            members[pathlib.Path(obj).name] = sorted(set(members[pathlib.Path(obj).name]) | set(ids))
    if members:
        objects[str(installed[0].relative_to(prefix))] = members

shutil.copytree(source / "LICENSES", out / "LICENSES")
shutil.copyfile(source / "debian" / "copyright", out / "debian-copyright")
index = {
    "source": {"package": "qt6-base", "version": debian_version, "patches": patches},
    "attributions": attributions,
    "objects": objects,
}
(out / "index.json").write_text(json.dumps(index, indent=1, sort_keys=True) + "\n")
