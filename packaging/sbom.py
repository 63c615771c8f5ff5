# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

"""The bills of materials of the downloads, as SPDX 2.3 JSON documents:

  sbom.py windows SOURCE FACTS EPOCH COMPONENTS OUT PROGRAM DOWNLOAD...
    the Windows downloads (the installer and the zip, each holding the
    PROGRAM), from what packaging/windows/download.py found linked into it
  sbom.py deb SOURCE FACTS EPOCH DEB OUT
    the Debian package, with the packages it depends on, as dpkg-shlibdeps
    and the build wrote them into its Depends field

In both, the program is described by what `reuse spdx` knows of the
source's own files (their licences and copyright lines). The document's
time is EPOCH and its namespace is made from its content, so that the same
commit gives the same document.
"""

import hashlib
import json
import pathlib
import re
import subprocess
import sys
import time

# The tag of a copyright line in our files, written in two so that reuse
# does not take this line for one.
COPYRIGHT_TAG = "SPDX-" "FileCopyrightText:"
# The architecture of this machine's packages: the MinGW-w64 compilers'.
HOST_ARCHITECTURE = subprocess.run(["dpkg", "--print-architecture"], check=True,
                                   capture_output=True, text=True).stdout.strip()


def dpkg(*args):
    return subprocess.run(["dpkg-query", *args], check=True, capture_output=True,
                          text=True, encoding="utf-8").stdout


def spdx_name(name):
    """A licence short name of Debian's copyright format as SPDX writes it."""
    known = {"expat": "MIT", "Expat": "MIT", "BSD-3-clause": "BSD-3-Clause",
             "BSD-2-clause": "BSD-2-Clause"}
    if name in known:
        return known[name]
    later = re.match(r"^(L?GPL)-(\d)(\.\d)?\+$", name)
    if later:
        return f"{later.group(1)}-{later.group(2)}{later.group(3) or '.0'}-or-later"
    plain = re.match(r"^(L?GPL)-(\d)(\.\d)?$", name)
    if plain:
        return f"{plain.group(1)}-{plain.group(2)}{plain.group(3) or '.0'}-only"
    if re.match(r"^(MIT|ISC|Zlib|ZPL-2\.1|Apache-2\.0|BSL-1\.0|CC0-1\.0|MPL-2\.0)$", name):
        return name
    return "LicenseRef-Debian-" + re.sub(r"[^A-Za-z0-9.-]", "-", name)


def debian_licence(text):
    """The licences a Debian copyright file names, as an SPDX expression:
    every License of a machine-readable file, GCC's runtime licence for
    GCC's, else NOASSERTION."""
    if "GCC RUNTIME LIBRARY EXCEPTION" in text:
        return "GPL-3.0-or-later WITH GCC-exception-3.1"
    if not text.startswith("Format:"):
        return "NOASSERTION"
    expressions = set()
    for value in re.findall(r"^License: (.+)$", text, re.M):
        value = value.strip()
        # "A or B" is either licence, "A and B" both. A value that mixes the
        # two, groups with brackets or commas, is kept whole, as one licence
        # of that file, rather than read with the wrong precedence.
        if ("(" in value[1:-1] or "," in value
                or (re.search(r" (and|AND) ", value) and re.search(r" (or|OR) ", value))):
            expressions.add(spdx_name(value))
            continue
        words = re.split(r" (and|or|AND|OR) ", value.strip("()"))
        names = [spdx_name(w.strip().strip("()")) for w in words[::2]]
        joined = names[0] + "".join(f" {op.upper()} {name}"
                                    for op, name in zip(words[1::2], names[1:]))
        expressions.add(f"({joined})" if len(names) > 1 else joined)
    return " AND ".join(sorted(expressions))


def debian_licence_texts(text):
    """The texts of the licences a machine-readable copyright file gives, by
    SPDX name: those of its stand-alone License paragraphs, and those given
    inside a Files paragraph where no stand-alone one has that licence."""
    texts, inside = {}, {}
    for paragraph in re.split(r"\n\s*\n", text):
        match = re.search(r"^License: (\S+)\n((?: .*\n?)+)", paragraph.strip() + "\n", re.M)
        if match:
            body = "\n".join(line[1:] if line[1:] != "." else "" for line in
                             match.group(2).splitlines())
            which = inside if paragraph.lstrip().startswith("Files:") else texts
            which.setdefault(spdx_name(match.group(1)), body.strip())
    return inside | texts


def spdx_id(*words):
    return "SPDXRef-" + re.sub(r"[^A-Za-z0-9.-]+", "-", "-".join(words)).strip("-")


def sha256(path):
    return hashlib.sha256(pathlib.Path(path).read_bytes()).hexdigest()


def source_package(source, facts):
    """The program, with the files of its source as reuse knows them."""
    text = subprocess.run(["reuse", "--root", str(source), "spdx"], check=True,
                          capture_output=True, text=True, encoding="utf-8").stdout
    files = []
    for block in text.split("\n\n"):
        fields = dict(re.findall(r"^(\w+): (.*)$", block, re.M))
        if "FileName" not in fields:
            continue
        name = fields["FileName"]
        # reuse gives a file's notices as written, with or without the tag
        # (.reuse/dep5 has none).
        copyright = [line.strip().removeprefix(COPYRIGHT_TAG).strip()
                     for notices in re.findall(r"^FileCopyrightText: <text>(.*?)</text>", block,
                                               re.M | re.S)
                     for line in notices.splitlines() if line.strip()]
        files.append({
            "SPDXID": spdx_id("File", name),
            "fileName": name,
            "checksums": [{"algorithm": "SHA1", "checksumValue": fields["FileChecksum"].split()[-1]}],
            "licenseConcluded": "NOASSERTION",
            "licenseInfoInFiles": sorted(set(re.findall(r"^LicenseInfoInFile: (.*)$", block, re.M)))
            or ["NOASSERTION"],
            "copyrightText": "\n".join(copyright) or "NOASSERTION",
        })
    files.sort(key=lambda f: f["fileName"])
    # SPDX 2.3, 7.9: the SHA1 of the files' SHA1s, sorted, one after the other.
    code = hashlib.sha1("".join(sorted(f["checksums"][0]["checksumValue"] for f in files))
                        .encode()).hexdigest()
    licences = sorted({i for f in files for i in f["licenseInfoInFiles"]} - {"NOASSERTION"})
    notices = {line for f in files for line in f["copyrightText"].split("\n")}
    package = {
        "SPDXID": "SPDXRef-Package-bmi-calculator",
        "name": "bmi-calculator",
        "versionInfo": facts["version"],
        "supplier": f"Organization: {facts['vendor']}",
        "downloadLocation": "NOASSERTION",
        "homepage": facts["vendor_url"],
        "primaryPackagePurpose": "APPLICATION",
        "filesAnalyzed": True,
        "packageVerificationCode": {"packageVerificationCodeValue": code},
        "licenseConcluded": "MIT",
        "licenseDeclared": "MIT",
        "licenseInfoFromFiles": licences,
        "copyrightText": "\n".join(sorted(notices - {"NOASSERTION"})),
        "hasFiles": [f["SPDXID"] for f in files],
        "comment": f"{facts['name']}: its source files, as reuse finds them"
                   + (f" in commit {facts['commit']}" if facts["commit"] else "") + ".",
    }
    return package, files


def debian_package(name, constraint=None, arch=None):
    """A Debian package installed here, as SPDX describes a package."""
    try:
        # One line an architecture installed, as for libc6 with i386 beside.
        # A package dpkg knows but has not installed gives an empty line.
        installed = [line.split() for line in
                     dpkg("-W", "-f=${Version} ${Architecture}\n", name).splitlines()
                     if len(line.split()) == 2]
        version, architecture = next((v, a) for v, a in installed if a in (arch, "all"))
    except (subprocess.CalledProcessError, StopIteration):
        version, architecture = "NOASSERTION", arch
    copyright = pathlib.Path("/usr/share/doc") / name / "copyright"
    text = copyright.read_text(encoding="utf-8", errors="replace") if copyright.exists() else ""
    package = {
        "SPDXID": spdx_id("Package", "deb", name),
        "name": name,
        "versionInfo": version,
        "supplier": "Organization: Debian",
        "downloadLocation": "NOASSERTION",
        "filesAnalyzed": False,
        "licenseConcluded": "NOASSERTION",
        "licenseDeclared": debian_licence(text),
        "copyrightText": "NOASSERTION",
        "comment": f"As installed where this was built; its licences as its copyright file "
                   f"/usr/share/doc/{name}/copyright names them"
                   + (f"; the package asks for {constraint}" if constraint else "") + ".",
    }
    if version != "NOASSERTION":
        package["externalRefs"] = [{
            "referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
            "referenceLocator": f"pkg:deb/debian/{name}@{version}?arch={architecture}"}]
    texts = {ref: f"The licence {ref[len('LicenseRef-Debian-'):]} of the copyright file "
                  f"/usr/share/doc/{name}/copyright."
             for ref in re.findall(r"LicenseRef-[A-Za-z0-9.-]+", package["licenseDeclared"])}
    texts.update(debian_licence_texts(text))
    return package, texts


def document(name, facts, epoch, packages, files, relationships, licence_texts):
    """The SPDX document; every LicenseRef used is declared with its text."""
    used = set()
    for item in packages + files:
        for key in ("licenseConcluded", "licenseDeclared"):
            used |= set(re.findall(r"LicenseRef-[A-Za-z0-9.-]+", item.get(key, "")))
        for value in item.get("licenseInfoFromFiles", []) + item.get("licenseInfoInFiles", []):
            used |= set(re.findall(r"LicenseRef-[A-Za-z0-9.-]+", value))
    extracted = [{"licenseId": ref,
                  "extractedText": licence_texts[ref],
                  "name": ref[len("LicenseRef-"):]} for ref in sorted(used)]
    doc = {
        "spdxVersion": "SPDX-2.3",
        "dataLicense": "CC0-1.0",
        "SPDXID": "SPDXRef-DOCUMENT",
        "name": name,
        "documentNamespace": "",
        "creationInfo": {
            "created": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(int(epoch))),
            "creators": [f"Organization: {facts['vendor']}", "Tool: bmi-calculator-sbom.py"],
        },
        "packages": packages,
        "files": files,
        "relationships": relationships,
    }
    if extracted:
        doc["hasExtractedLicensingInfos"] = extracted
    digest = hashlib.sha256(json.dumps(doc, sort_keys=True).encode()).hexdigest()
    doc["documentNamespace"] = f"{facts['vendor_url'].rstrip('/')}/spdxdocs/{name}-{digest}"
    return json.dumps(doc, indent=1, sort_keys=True, ensure_ascii=False) + "\n"


def relation(a, kind, b):
    return {"spdxElementId": a, "relationshipType": kind, "relatedSpdxElement": b}


def windows(source, facts, epoch, components_path, out, program, downloads):
    found = json.loads(pathlib.Path(components_path).read_text(encoding="utf-8"))
    prog, files = source_package(source, facts)
    prog["packageFileName"] = pathlib.Path(program).name
    prog["checksums"] = [{"algorithm": "SHA256", "checksumValue": sha256(program)}]
    packages, relationships, licence_texts = [prog], [], {}
    for download in downloads:
        path = pathlib.Path(download)
        kind = "ARCHIVE" if path.suffix == ".zip" else "INSTALL"
        package = {
            "SPDXID": spdx_id("Package", path.name),
            "name": path.name,
            "packageFileName": path.name,
            "versionInfo": facts["version"],
            "supplier": f"Organization: {facts['vendor']}",
            "downloadLocation": "NOASSERTION",
            "primaryPackagePurpose": kind,
            "filesAnalyzed": False,
            "checksums": [{"algorithm": "SHA256", "checksumValue": sha256(path)}],
            "licenseConcluded": "NOASSERTION",
            "licenseDeclared": "NOASSERTION",
            "copyrightText": "NOASSERTION",
            "comment": "The program with its licences and notices (THIRD-PARTY-NOTICES.txt).",
        }
        packages.append(package)
        relationships += [relation("SPDXRef-DOCUMENT", "DESCRIBES", package["SPDXID"]),
                          relation(package["SPDXID"], "CONTAINS", prog["SPDXID"])]
    qt = found["qt"]
    for c in found["components"]:
        linked = "Linked into bmi-calculator.exe from " + ", ".join(c["linked"]) + "."
        if c["kind"] == "qt":
            p = c["package"]
            refs = [{"referenceCategory": "SECURITY" if r[0] == "SECURITY" else "PACKAGE-MANAGER",
                     "referenceType": r[1], "referenceLocator": r[2]} for r in p.get("refs", [])]
            package = {
                "SPDXID": spdx_id("Package", "qt", p["name"]),
                "name": "qtbase-" + p["name"] if p["name"] != "qtbase" else "qtbase",
                "versionInfo": p.get("PackageVersion", "NOASSERTION"),
                "supplier": p.get("PackageSupplier", "NOASSERTION"),
                "downloadLocation": p.get("PackageDownloadLocation", "NOASSERTION"),
                "filesAnalyzed": False,
                "licenseDeclared": p.get("PackageLicenseDeclared", "NOASSERTION"),
                # Qt is taken under the LGPL.
                "licenseConcluded": "LGPL-3.0-only",
                "copyrightText": p.get("PackageCopyrightText", "NOASSERTION"),
                "sourceInfo": f"Built from Debian's source package qt6-base "
                              f"{qt['debian']['version']} with the changes "
                              + ", ".join(qt["debian"]["patches"]) + ".",
                "comment": linked + " From Qt's own bill of materials.",
            }
            if refs:
                package["externalRefs"] = refs
        elif c["kind"] == "qt-third-party":
            a = c["attribution"]
            version = a["version"] or "NOASSERTION"
            refs = []
            if a.get("purl"):
                refs.append({"referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
                             "referenceLocator": a["purl"].replace("$<VERSION>", version)})
            if a.get("cpe"):
                refs.append({"referenceCategory": "SECURITY", "referenceType": "cpe23Type",
                             "referenceLocator": a["cpe"].replace("$<VERSION>", version)})
            package = {
                "SPDXID": spdx_id("Package", "qt-3rdparty", a["id"]),
                "name": a["name"],
                "versionInfo": version,
                "supplier": "NOASSERTION",
                "downloadLocation": a.get("download") or "NOASSERTION",
                "filesAnalyzed": False,
                "licenseConcluded": a["licence"] or "NOASSERTION",
                "licenseDeclared": "NOASSERTION",
                "copyrightText": a["copyright"] or "NOASSERTION",
                "sourceInfo": f"Qt's copy in qtbase ({a['folder']}), as its qt_attribution.json "
                              "describes it.",
                "comment": linked,
            }
            if a.get("homepage"):
                package["homepage"] = a["homepage"]
            if refs:
                package["externalRefs"] = refs
        else:
            package, texts = debian_package(c["package"], arch=HOST_ARCHITECTURE)
            package["comment"] = linked + " " + package["comment"]
            package["sourceInfo"] = f"Debian's source package {c['source']} {c['source_version']}."
            licence_texts.update(texts)
        packages.append(package)
        relationships.append(relation(prog["SPDXID"], "STATIC_LINK", package["SPDXID"]))
    relationships += [relation(prog["SPDXID"], "CONTAINS", f["SPDXID"]) for f in files]
    # Qt's LicenseRefs, with their texts from Qt's source (REUSE's LICENSES).
    qt_licences = pathlib.Path(qt["attributions"]) / "LICENSES"
    for package in packages:
        for key in ("licenseConcluded", "licenseDeclared"):
            for ref in re.findall(r"LicenseRef-[A-Za-z0-9.-]+", package[key]):
                if ref not in licence_texts and (qt_licences / f"{ref}.txt").exists():
                    licence_texts[ref] = (qt_licences / f"{ref}.txt").read_text(
                        encoding="utf-8").strip()
    name = f"bmi-calculator-{facts['version']}-windows"
    pathlib.Path(out).write_text(document(name, facts, epoch, packages, files, relationships,
                                          licence_texts), encoding="utf-8")


def deb(source, facts, epoch, deb_path, out):
    prog, files = source_package(source, facts)
    prog["name"] = "bmi-calculator-source"
    field = subprocess.run(["dpkg-deb", "-f", deb_path, "Package", "Version", "Architecture",
                            "Depends", "Recommends"], check=True, capture_output=True,
                           text=True, encoding="utf-8").stdout
    fields = dict(re.findall(r"^(\w+): (.*)$", field, re.M))
    package = {
        "SPDXID": spdx_id("Package", pathlib.Path(deb_path).name),
        "name": fields["Package"],
        "versionInfo": fields["Version"],
        "packageFileName": pathlib.Path(deb_path).name,
        "supplier": f"Organization: {facts['vendor']}",
        "downloadLocation": "NOASSERTION",
        "primaryPackagePurpose": "INSTALL",
        "filesAnalyzed": False,
        "checksums": [{"algorithm": "SHA256", "checksumValue": sha256(deb_path)}],
        "licenseConcluded": "MIT",
        "licenseDeclared": "MIT",
        "copyrightText": prog["copyrightText"],
        "comment": "The Debian package of the program, for " + fields["Architecture"] + ".",
    }
    packages = [package, prog]
    relationships = [relation("SPDXRef-DOCUMENT", "DESCRIBES", package["SPDXID"]),
                     relation(package["SPDXID"], "CONTAINS", prog["SPDXID"])]
    relationships += [relation(prog["SPDXID"], "CONTAINS", f["SPDXID"]) for f in files]
    licence_texts = {}
    for kind, relationship in (("Depends", "DEPENDS_ON"), ("Recommends", "OPTIONAL_DEPENDENCY_OF")):
        for alternatives in filter(None, (a.strip() for a in fields.get(kind, "").split(","))):
            for item in alternatives.split("|"):
                name = item.split()[0].split(":")[0]
                dep, texts = debian_package(name, f"{kind}: {item.strip()}",
                                            fields["Architecture"])
                licence_texts.update(texts)
                if dep["SPDXID"] not in {p["SPDXID"] for p in packages}:
                    packages.append(dep)
                relationships.append(
                    relation(package["SPDXID"], relationship, dep["SPDXID"]) if relationship ==
                    "DEPENDS_ON" else relation(dep["SPDXID"], relationship, package["SPDXID"]))
    name = f"{fields['Package']}_{fields['Version']}_{fields['Architecture']}"
    pathlib.Path(out).write_text(document(name, facts, epoch, packages, files, relationships,
                                          licence_texts), encoding="utf-8")


if __name__ == "__main__":
    kind, source, facts_path, epoch = sys.argv[1:5]
    facts = json.loads(pathlib.Path(facts_path).read_text(encoding="utf-8"))
    if kind == "windows":
        windows(source, facts, epoch, sys.argv[5], sys.argv[6], sys.argv[7], sys.argv[8:])
    elif kind == "deb":
        deb(source, facts, epoch, sys.argv[5], sys.argv[6])
    else:
        sys.exit(__doc__)
