# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

"""What the Windows download carries beside the program, made from what
the linker put into it (its map):

  download.py notices MAP QT-PREFIX SOURCE-DIR BUILD-DIR OUT-DIR COMPONENTS NSIS FACTS
    writes into OUT-DIR the program's licence, Qt's LGPL and GPL, the
    notices of every third-party component linked in and how to get the
    source and build it again; into COMPONENTS, what was found (for the bill
    of materials and the checks); into NSIS, the installer's lines for
    those files. FACTS is a JSON file of the project's facts (name,
    version, publisher, commit).
  download.py list COMPONENTS
    prints what `notices` found: one component a line, with its version,
    licence and what of it was linked.
  download.py zip ZIP NAME EPOCH PROGRAM TEXTS
    writes the portable zip: in a folder NAME, the PROGRAM, then the files
    of the folder TEXTS by name, dated EPOCH, without owners or
    permissions of this machine.

A component is one of: the program's own objects; Qt, whose static
libraries Qt's own bill of materials (QT-PREFIX/sbom) names; the
third-party code in those libraries, as Qt's qt_attribution.json files
describe it (QT-PREFIX/share/attributions, scripts/qt-windows/
attributions.py); and the Debian packages that the other files come from,
the MinGW-w64 runtime and the Windows import libraries, with their copyright
files. A linked file that is none of these stops the build.
"""

import json
import os
import pathlib
import re
import subprocess
import sys
import zipfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from sbom import debian_licence, dpkg  # noqa: E402

# The map's lines for what an input file gave a section of the program:
#  .text          0x0000000140001000      0x1f0 /path/libQt6Core.a(qstring.cpp.obj)
# (the section's name stands on a line of its own when it is long).
SECTION = re.compile(r"^\s*(?:\S+\s+)?0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$")


def linked(map_path):
    """The input files that gave the program bytes, as (file, member) with
    member None for an object linked as a file, and their bytes."""
    sizes = {}
    started = False
    with open(map_path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            if not started:
                started = line.startswith("Linker script and memory map")
                continue
            match = SECTION.match(line)
            if not match or not int(match.group(1), 16):
                continue
            name = match.group(2).strip()
            member = None
            archive = re.match(r"^(.*\.a)\((.*)\)$", name)
            if archive:
                name, member = archive.groups()
            key = (os.path.normpath(name), member)
            sizes[key] = sizes.get(key, 0) + int(match.group(1), 16)
    return sizes


def read_tag_value(path):
    """Qt's SBOM (SPDX tag:value): its packages by SPDX id, and the package
    of each file it lists."""
    packages, files, relationships = {}, {}, []
    current = None
    text = pathlib.Path(path).read_text(encoding="utf-8")
    # Multi-line values are in <text>...</text>.
    for match in re.finditer(r"^(\w+): (<text>.*?</text>|[^\n]*)$", text, re.M | re.S):
        tag, value = match.group(1), match.group(2)
        value = value[6:-7] if value.startswith("<text>") else value
        if tag == "PackageName":
            current = {"name": value, "refs": []}
        elif tag == "FileName":
            current = {"file": value}
        elif tag == "SPDXID" and current is not None:
            (packages if "name" in current else files)[value] = current
        elif tag == "Relationship":
            relationships.append(value.split())
        elif current is not None and tag == "ExternalRef":
            current["refs"].append(value.split())
        elif current is not None:
            current[tag] = value
    owner = {}
    for a, kind, b in relationships:
        if kind == "CONTAINS" and a in packages and b in files:
            owner[files[b]["file"].lstrip("./")] = packages[a]
    return packages, owner


def licence_ids(expression):
    return [w for w in re.findall(r"[A-Za-z0-9.+-]+", expression or "")
            if w not in ("AND", "OR", "WITH")]


def notices(map_path, qt, source, build, out, components_path, nsis_path, facts_path):
    qt, source, build, out = (pathlib.Path(p).resolve() for p in (qt, source, build, out))
    facts = json.loads(pathlib.Path(facts_path).read_text(encoding="utf-8"))
    attributions = qt / "share" / "attributions"
    index = json.loads((attributions / "index.json").read_text(encoding="utf-8"))
    by_id = {a["id"]: a for a in index["attributions"]}
    for a in by_id.values():
        # qt_attribution.json gives several copyright lines as a list.
        if isinstance(a["copyright"], list):
            a["copyright"] = "\n".join(a["copyright"])
    qt_packages, qt_owner = read_tag_value(next((qt / "sbom").glob("qtbase-*.spdx")))
    qtbase = next(p for p in qt_packages.values() if p["name"] == "qtbase")

    found = {}  # component id -> component

    def component(key, **fields):
        c = found.setdefault(key, {"id": key, "linked": set(), **fields})
        return c

    unknown = []
    debian_files = []
    program_bytes = 0
    for (name, member), size in sorted(linked(map_path).items()):
        path = pathlib.Path(name)
        path = (build / path).resolve() if not path.is_absolute() else path.resolve()
        shown = path.name + (f"({member})" if member else "")
        if path.is_relative_to(build):
            program_bytes += size
            continue
        if path.is_relative_to(qt):
            relative = str(path.relative_to(qt))
            package = qt_owner.get(relative)
            ids = index["objects"].get(relative, {}).get(member, []) if member else []
            for i in ids:
                a = by_id[i]
                c = component("qt-" + i, kind="qt-third-party", attribution=a)
                c["linked"].add(shown if not relative.startswith("lib/libQt6Bundled") else path.name)
            if package and "bundled-3rdparty" not in next(
                    k for k, v in qt_packages.items() if v is package):
                c = component("qt-module-" + package["name"], kind="qt", package=package)
                c["linked"].add(path.name)
            elif not package and not ids:
                # Qt's own objects linked as files: the plugins' and
                # resources' initialisers.
                component("qt-module-qtbase", kind="qt", package=qtbase)["linked"].add(path.name)
            elif package and not ids:
                unknown.append(shown)
            continue
        debian_files.append((path, shown))

    # The Debian packages of the other files, one component each.
    if debian_files:
        owners = {}
        answer = subprocess.run(["dpkg-query", "-S", *sorted({str(p) for p, _ in debian_files})],
                                capture_output=True, text=True, encoding="utf-8")
        for line in answer.stdout.splitlines():
            package, _, file = line.partition(": ")
            owners[file] = package.split(":")[0]
        for path, shown in debian_files:
            package = owners.get(str(path))
            if not package:
                unknown.append(str(path))
                continue
            c = found.get("debian-" + package)
            if not c:
                version, src, src_version, summary, built_using = dpkg(
                    "-W", "-f=${Version}|${source:Package}|${source:Version}|${binary:Summary}"
                    "|${Built-Using}", package).split("|")
                copyright = (pathlib.Path("/usr/share/doc") / package / "copyright").read_text(
                    encoding="utf-8")
                c = component("debian-" + package, kind="debian", package=package,
                              version=version, source=src, source_version=src_version,
                              summary=summary, copyright_file=copyright,
                              # the sources its files were built from: GCC's
                              # runtime libraries are built from gcc-12's
                              built_using=re.findall(r"([a-z0-9][a-z0-9+.-]*) \(= ([^)]+)\)",
                                                     built_using),
                              licence=debian_licence(copyright))
            c["linked"].add(path.name)
    if unknown:
        sys.exit("linked into the program, but from no component known to have a notice: "
                 + ", ".join(sorted(set(unknown))))

    out.mkdir(parents=True, exist_ok=True)
    for old in out.iterdir():
        old.unlink()
    texts = {
        "LICENCE.txt": (source / "LICENSE").read_text(encoding="utf-8"),
        "LGPL-3.0.txt": (attributions / "LICENSES" / "LGPL-3.0-only.txt").read_text(encoding="utf-8"),
        "GPL-3.0.txt": (attributions / "LICENSES" / "GPL-3.0-only.txt").read_text(encoding="utf-8"),
    }

    def licence_text(a):
        files = a["licence_files"] or [f"LICENSES/{i}.txt" for i in licence_ids(a["licence"])]
        return "\n".join((attributions / f).read_text(encoding="utf-8", errors="replace").strip()
                         + "\n" for f in files)

    rule = "=" * 78
    qt_version = qtbase.get("PackageVersion")
    modules = sorted((c for c in found.values() if c["kind"] == "qt"), key=lambda c: c["id"])
    third = sorted((c for c in found.values() if c["kind"] == "qt-third-party"),
                   key=lambda c: c["attribution"]["name"].lower())
    debian = sorted((c for c in found.values() if c["kind"] == "debian"), key=lambda c: c["id"])
    parts = [f"{facts['name']} {facts['version']} for Windows: the notices of what is linked "
             "into bmi-calculator.exe\n\n"
             f"The program itself is under the MIT licence (LICENCE.txt). It is linked\n"
             f"statically with Qt {qt_version}, under the GNU Lesser General Public Licence\n"
             "version 3 (LGPL-3.0.txt, which builds on the GNU General Public Licence\n"
             "version 3, GPL-3.0.txt), with the third-party code that Qt carries, and with\n"
             "the MinGW-w64 runtime. SOURCE.txt says where the source of all of it is and\n"
             "how to build the program again, with a Qt of your own if you like.\n"]
    parts.append(f"{rule}\nQt {qt_version}\n{rule}\n"
                 f"Copyright: {qtbase.get('PackageCopyrightText', 'The Qt Company Ltd.')}\n"
                 "Licence: LGPL-3.0-only (LGPL-3.0.txt, GPL-3.0.txt)\n"
                 f"From: Debian's source package qt6-base {index['source']['version']}, "
                 "with the changes in SOURCE.txt\n"
                 f"Linked from: {', '.join(sorted({n for c in modules for n in c['linked']}))}\n")
    for c in third:
        a = c["attribution"]
        parts.append(f"{rule}\n{a['name']}{' ' + a['version'] if a['version'] else ''}\n{rule}\n"
                     f"{a['usage'] or ''}\n"
                     f"Copyright: {a['copyright'] or 'see the licence below'}\n"
                     f"Licence: {a['licence']}\n"
                     + (f"Homepage: {a['homepage']}\n" if a["homepage"] else "")
                     + f"Linked from: {', '.join(sorted(c['linked']))}\n\n{licence_text(a)}")
    printed = {}  # copyright file -> the package whose notice holds it
    for c in debian:
        text = c["copyright_file"].strip()
        parts.append(f"{rule}\n{c['summary']}: Debian package {c['package']} {c['version']}\n"
                     f"{rule}\nLicence: {c['licence']}\n"
                     f"Linked from: {', '.join(sorted(c['linked']))}\n\n"
                     + (f"The package's copyright file is that of {printed[text]}, above.\n"
                        if text in printed else
                        f"The package's copyright file, /usr/share/doc/{c['package']}/copyright:"
                        f"\n\n{text}\n"))
        printed.setdefault(text, c["package"])
    texts["THIRD-PARTY-NOTICES.txt"] = "\n".join(parts)

    patches = index["source"]["patches"]
    runtime = sorted({(c["source"], c["source_version"]) for c in debian}
                     | {tuple(u) for c in debian for u in c.get("built_using", [])})
    texts["SOURCE.txt"] = (
        f"{facts['name']} {facts['version']} for Windows: its source, and how to build it again\n\n"
        f"The program's source: {facts['vendor_url']}"
        + (f", commit {facts['commit']}" if facts["commit"] else "") + ".\n\n"
        f"Qt {qt_version}, linked in statically, is built from Debian's source package\n"
        f"qt6-base, version {index['source']['version']}:\n\n"
        f"    apt-get source qt6-base={index['source']['version']}\n\n"
        f"(also at https://snapshot.debian.org/package/qt6-base/{index['source']['version']}/),\n"
        "with these changes of the program's source, in scripts/qt-windows/:\n\n"
        + "".join(f"    {p}\n" for p in patches)
        + "\nThe MinGW-w64 runtime linked in is built from Debian's source packages\n\n"
        + "".join(f"    apt-get source {s}={v}\n" for s, v in runtime)
        + "\nOn Debian 12 or 13, in the program's source,\n\n"
        "    bash scripts/windows.sh\n\n"
        "builds Qt from the newest qt6-base of Debian 13 with those changes, and the\n"
        "program, its installer and its zip: as long as Debian 13's newest qt6-base is\n"
        "still the version above, and with the same Debian packages, byte for byte the\n"
        "same. To link the program\n"
        "with a Qt of your own, as the LGPL allows, build your Qt statically for Windows\n"
        "(build_qt_windows in scripts/windows.sh does so with the changes above),\n"
        "then, in the program's source:\n\n"
        "    BMI_QT_WINDOWS=/your/qt cmake --preset windows -DBMI_BUILD_TESTS=OFF \\\n"
        "      -DBMI_BUILD_BENCH=OFF\n"
        "    cmake --build build-windows --target bmi-calculator\n\n"
        "which leaves build-windows/bmi-calculator.exe.\n")
    # Windows' own line ends, for Notepad.
    for name, text in texts.items():
        (out / name).write_bytes(text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8"))

    with open(nsis_path, "w", encoding="utf-8") as nsh:
        nsh.write("; The notices and licences, installed beside the program (download.py).\n")
        for name in sorted(texts):
            nsh.write(f'!insertmacro BMI_TEXT "{name}" "{out / name}"\n')

    def shown(c):
        c = dict(c)
        c["linked"] = sorted(c["linked"])
        c.pop("copyright_file", None)
        return c
    result = {
        "program_bytes": program_bytes,
        "qt": {"version": qt_version, "debian": index["source"], "package": qtbase,
               "attributions": str(attributions)},
        "components": [shown(c) for c in modules + third + debian],
        "files": sorted(texts),
    }
    pathlib.Path(components_path).write_text(json.dumps(result, indent=1, sort_keys=True) + "\n",
                                             encoding="utf-8")


def list_components(components_path):
    for c in json.loads(pathlib.Path(components_path).read_text(encoding="utf-8"))["components"]:
        if c["kind"] == "qt":
            name, version = "Qt " + c["package"]["name"], c["package"].get("PackageVersion")
            licence = c["package"].get("PackageLicenseDeclared")
        elif c["kind"] == "qt-third-party":
            a = c["attribution"]
            name, version, licence = a["name"], a["version"], a["licence"]
        else:
            name, version, licence = c["package"], c["version"], c["licence"]
        print(f"{name} {version or ''} [{licence}]: {', '.join(c['linked'])}")


def make_zip(zip_path, name, epoch, program, texts):
    """Entries in a fixed order, each dated EPOCH (the zip format keeps
    local times of two-second steps, here taken as UTC), as plain files
    that anyone may read, made on "MS-DOS", so no Unix owner or
    permission of this machine goes in."""
    import time
    stamp = time.gmtime(int(epoch))[:6]
    stamp = (max(stamp[0], 1980),) + stamp[1:]
    with zipfile.ZipFile(zip_path, "w") as archive:
        for path in [pathlib.Path(program)] + sorted(pathlib.Path(texts).iterdir()):
            info = zipfile.ZipInfo(f"{name}/{path.name}", date_time=stamp)
            info.create_system = 0
            info.external_attr = 0x20  # the archive bit, as Windows sets it
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, path.read_bytes(), compresslevel=9)


if __name__ == "__main__":
    if sys.argv[1] == "notices":
        notices(*sys.argv[2:10])
    elif sys.argv[1] == "list":
        list_components(sys.argv[2])
    elif sys.argv[1] == "zip":
        make_zip(*sys.argv[2:7])
    else:
        sys.exit(__doc__)
