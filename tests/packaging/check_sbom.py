# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

"""Checks a bill of materials that the build wrote (packaging/sbom.py)
against SPDX 2.3 and against what it describes.

First against the JSON schema of SPDX 2.3 (spdx-2.3-schema.json beside
this, the SPDX specification's own, read by Debian's python3-jsonschema).
The schema checks the shape only, so then against the rules of SPDX 2.3 it
leaves out: the fields SPDX 2.3 requires that the schema does not; unique
SPDX ids of the form SPDXRef-..., every relationship between elements of
the document; every licence expression read by Debian's
python3-license-expression against its copy of the SPDX licence list, and
every LicenseRef declared with its text; the verification code of a package
whose files were analysed, worked out again. Where Python's spdx_tools can
be imported (python3-spdx-tools, not in Debian 12 or 13), it validates the
document as well.

Then what it describes: the checksum of every download named, and a
package for every component (--components, the Windows build's list of
what it linked) or every package the Debian package depends on (--deb).

  check_sbom.py SBOM [--file FILE]... [--components JSON] [--deb DEB]
                [--licences DIR]
DIR holds the texts of licences newer than Debian's licence list (Qt's
LICENSES, named by SPDX id, as REUSE wants them).
"""

import argparse
import hashlib
import json
import pathlib
import re
import subprocess
import sys

import jsonschema
from license_expression import get_spdx_licensing

parser = argparse.ArgumentParser()
parser.add_argument("sbom")
parser.add_argument("--file", action="append", default=[])
parser.add_argument("--components")
parser.add_argument("--deb")
parser.add_argument("--licences")
args = parser.parse_args()
failures = []
doc = json.loads(pathlib.Path(args.sbom).read_text(encoding="utf-8"))
schema = json.loads((pathlib.Path(__file__).parent / "spdx-2.3-schema.json").read_text())
for error in jsonschema.Draft7Validator(schema).iter_errors(doc):
    where = "/".join(str(part) for part in error.absolute_path) or "the document"
    failures.append(f"schema: {where}: {error.message}")


def report():
    for failure in sorted(set(failures)):
        print("FAIL:", failure)
    if failures:
        sys.exit(1)


report()  # the rules below read what the schema requires


def need(item, fields, what):
    for field in fields:
        if field not in item:
            failures.append(f"{what} has no {field}")


# What SPDX 2.3 asks that its schema does not mark required, and what we
# ask of every package and file on top: its copyright and licences.
need(doc, ["documentNamespace"], "the document")
if doc.get("spdxVersion") != "SPDX-2.3" or doc.get("dataLicense") != "CC0-1.0":
    failures.append("not an SPDX-2.3 document under CC0-1.0")
if not re.match(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$", doc.get("creationInfo", {}).get("created", "")):
    failures.append("creationInfo.created is not a UTC time")
if not re.match(r"^[a-z]+://[^#\s]+$", doc.get("documentNamespace", "")):
    failures.append("documentNamespace is no URI without a #")

packages, files = doc.get("packages", []), doc.get("files", [])
ids = [doc["SPDXID"]] + [p.get("SPDXID") for p in packages] + [f.get("SPDXID") for f in files]
for i in ids:
    if not re.match(r"^SPDXRef-[A-Za-z0-9.-]+$", i or ""):
        failures.append(f"SPDX id {i!r} is not of the form SPDXRef-...")
if len(set(ids)) != len(ids):
    failures.append("SPDX ids are not unique")
for p in packages:
    need(p, ["copyrightText", "licenseConcluded", "licenseDeclared"], f"package {p.get('name')}")
    if p.get("filesAnalyzed", True):
        need(p, ["packageVerificationCode", "hasFiles"], f"package {p.get('name')}")
        sums = sorted(f["checksums"][0]["checksumValue"] for f in files
                      if f["SPDXID"] in set(p.get("hasFiles", [])))
        code = hashlib.sha1("".join(sums).encode()).hexdigest()
        if p.get("packageVerificationCode", {}).get("packageVerificationCodeValue") != code:
            failures.append(f"package {p.get('name')}: verification code is not its files'")
    for c in p.get("checksums", []):
        if c.get("algorithm") == "SHA256" and not re.match(r"^[0-9a-f]{64}$", c.get("checksumValue", "")):
            failures.append(f"package {p.get('name')}: a SHA256 that is none")
for f in files:
    need(f, ["copyrightText"], f"file {f.get('fileName')}")
    if not any(c.get("algorithm") == "SHA1" for c in f.get("checksums", [])):
        failures.append(f"file {f.get('fileName')} has no SHA1")
    # Every file of ours has its copyright (reuse lint holds us to it), in
    # itself or in .reuse/dep5: a file without one lost its notice.
    notice = f.get("copyrightText", "")
    if notice in ("NOASSERTION", "NONE", "") or "SPDX-" in notice:
        failures.append(f"file {f.get('fileName')}: its copyright is '{f.get('copyrightText')}'")
known = set(ids) | {"NOASSERTION", "NONE"}
described = False
for r in doc.get("relationships", []):
    for end in (r.get("spdxElementId"), r.get("relatedSpdxElement")):
        if end not in known:
            failures.append(f"relationship {r} names {end}, which the document does not have")
    described |= r.get("spdxElementId") == "SPDXRef-DOCUMENT" and r.get("relationshipType") == "DESCRIBES"
if not described:
    failures.append("the document DESCRIBES nothing")

licensing = get_spdx_licensing()
declared = {e["licenseId"] for e in doc.get("hasExtractedLicensingInfos", [])
            if e.get("extractedText")}
newer = {p.stem for p in pathlib.Path(args.licences).glob("*.txt")} if args.licences else set()
expressions = [(p["name"], p[k]) for p in packages for k in ("licenseConcluded", "licenseDeclared")
               if k in p]
expressions += [(f["fileName"], e) for f in files for e in f.get("licenseInfoInFiles", [])]
for what, expression in expressions:
    if expression in ("NOASSERTION", "NONE"):
        continue
    try:
        info = licensing.validate(expression)
    except Exception as error:  # the library's own parser fails on some, "MIT AND"
        failures.append(f"{what}: '{expression}' cannot be read ({error})")
        continue
    # Only ids missing from the list may be taken from elsewhere; a faulty
    # expression of known ids ("MIT BSD-3-Clause") fails as it stands.
    faulty = [error for error in info.errors if not error.startswith("Unknown license key")]
    failures += [f"{what}: '{expression}': {error}" for error in faulty]
    if faulty:
        continue
    for symbol in info.invalid_symbols:
        if symbol.startswith("LicenseRef-"):
            if symbol not in declared:
                failures.append(f"{what}: {symbol} is not declared with its text")
        elif symbol not in newer:
            failures.append(f"{what}: '{symbol}' is no SPDX licence id")

try:
    from spdx_tools.spdx.parser.parse_anything import parse_file
    from spdx_tools.spdx.validation.document_validator import validate_full_spdx_document
except ImportError:
    pass
else:
    for message in validate_full_spdx_document(parse_file(args.sbom)):
        failures.append(f"spdx_tools: {message.validation_message}")

for file in args.file:
    name, digest = pathlib.Path(file).name, hashlib.sha256(pathlib.Path(file).read_bytes()).hexdigest()
    mine = [p for p in packages if p.get("packageFileName") == name]
    if not mine or {"algorithm": "SHA256", "checksumValue": digest} not in mine[0].get("checksums", []):
        failures.append(f"no package for {name} with its SHA256")

names = {p["name"] for p in packages}
expected = []
if args.components:
    found = json.loads(pathlib.Path(args.components).read_text())
    for c in found["components"]:
        expected.append(c["attribution"]["name"] if c["kind"] == "qt-third-party" else
                        c["package"] if c["kind"] == "debian" else
                        "qtbase" + ("" if c["package"]["name"] == "qtbase" else "-" + c["package"]["name"]))
if args.deb:
    depends = subprocess.run(["dpkg-deb", "-f", args.deb, "Depends"], check=True,
                             capture_output=True, text=True).stdout
    expected += [item.split()[0] for item in re.split(r"[,|]", depends) if item.strip()]
for name in expected:
    if name not in names:
        failures.append(f"no package for {name}")

report()
print(f"{pathlib.Path(args.sbom).name}: SPDX 2.3, {len(packages)} packages, {len(files)} files")
