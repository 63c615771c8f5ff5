#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

"""Checks the names that README.md, CONTRIBUTING.md and docs/*.md give
against the tree and the build, so that the prose cannot point at what is
gone or was never there.

What it reads as a name, in code (between backticks or in a fenced block):
- a path: a word whose first folder is one of the tree's top-level entries
  (`core/bmi.h`, `scripts/qt-windows/`), or any word with a folder that ends
  like a source file (`.sh`, `.cpp`, `.md`, ...), must exist in the tree;
  NAME, VERSION and SECTION in it stand for any text, and words under a
  build folder (build/, build-windows/, ...) are the build's, not checked,
  as is a word without a folder that has one of them in it.
  Link targets ([text](path#heading)) must exist beside the file that
  links them, with the heading named.
- a preset: the word after --preset, or `NAME` after "preset" or "presets"
  in prose, must be a preset of CMakePresets.json that is not hidden;
- a ctest label: the words after -L or --label-exclude, or `NAME` after
  "label" or "labels" in prose, must be a label of this build;
  a test name pattern after -R must match one of its tests (but for a
  --test-dir other than build/, another build's);
- an option of the program: a word starting with - after bmi-calculator
  (or scripts/run.sh, which hands its arguments on) must be one that
  `bmi-calculator --help` lists;
- a section of scripts/packages.txt: the words after setup.sh, or
  `[NAME]`, must be a section there.
The README's title must be the program's name.

Usage: check_names.py SOURCE_DIR BUILD_DIR PROGRAM CTEST NAME
Prints what it checked, and each name that is not there with its file and
line; exits 1 if there is one.
"""

import glob
import json
import os
import re
import shlex
import subprocess
import sys

# How a word that names a file of the tree ends.
SOURCE_SUFFIXES = (".sh", ".py", ".cpp", ".h", ".md", ".txt", ".cmake", ".json", ".in", ".patch",
                   ".conf", ".svg", ".png", ".jpg", ".ico", ".xml")
PLACEHOLDER = re.compile(r"(?<![A-Za-z])(?:NAME|VERSION|SECTION)(?![a-z])")
PROGRAMS = ("bmi-calculator", "bmi-calculator.exe", "run.sh")
# How packages.txt names a section, without its brackets.
SECTION = r"[a-z][a-z0-9-]*"
# A list of names in backticks in prose: `a`, `b` and `c`.
LISTED = r"((?:`[^`\n]+`(?:,\s*|\s+and\s+|\s+or\s+)?)+)"


class Reader:
    def __init__(self, source, build, program, ctest, name):
        self.source = source
        self.name = name
        self.faults = []
        self.counts = {"paths": 0, "presets": 0, "labels": 0, "tests": 0, "options": 0,
                       "sections": 0}
        self.top = {entry for entry in os.listdir(source)
                    if entry != ".git" and not entry.startswith("build")}
        with open(os.path.join(source, "CMakePresets.json")) as presets:
            data = json.load(presets)
        self.presets = {preset["name"] for kind in ("configurePresets", "buildPresets")
                        for preset in data.get(kind, []) if not preset.get("hidden")}
        listing = subprocess.run([ctest, "--test-dir", build, "--print-labels"], check=True,
                                 capture_output=True, text=True).stdout
        self.labels = set(re.findall(r"^  (\S+)$", listing.split("All Labels:")[-1], re.MULTILINE))
        listing = subprocess.run([ctest, "--test-dir", build, "-N"], check=True,
                                 capture_output=True, text=True).stdout
        self.tests = re.findall(r"Test +#\d+: (\S+)", listing)
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        help_text = subprocess.run([program, "--help"], check=True, capture_output=True, text=True,
                                   env=environment).stdout
        self.options = set(re.findall(r"(?<![\w-])(-{1,2}[a-z][\w-]*)", help_text))
        with open(os.path.join(source, "scripts", "packages.txt")) as packages:
            self.sections = set(re.findall(r"^\[([\w-]+)\]$", packages.read(), re.MULTILINE))

    def fault(self, where, message):
        self.faults.append(f"{where}: {message}")

    # Paths.
    def path(self, where, word):
        word = word.lstrip("('\"").rstrip("'\"),.;:")
        if word.startswith(("/", "~", "$", "-", "<")) or "://" in word or "=" in word:
            return
        if "/" not in word:
            # A file at the top of the tree: README.md, CMakePresets.json;
            # a name with VERSION (or NAME, SECTION) in it is one the build makes.
            if word.endswith((".md", ".json", ".txt")) and not PLACEHOLDER.search(word):
                self.exists(where, word, word)
            return
        first = word.split("/")[0]
        if first.startswith("build"):
            return
        if first in self.top or word.rstrip("/").endswith(SOURCE_SUFFIXES):
            self.exists(where, word, word)

    def exists(self, where, word, relative, base=None):
        self.counts["paths"] += 1
        pattern = os.path.join(base or self.source, PLACEHOLDER.sub("*", relative))
        found = glob.glob(pattern)
        if not found or (word.endswith("/") and not any(os.path.isdir(f) for f in found)):
            self.fault(where, f"`{word}` is not in the tree")

    # A heading of a Markdown file, as GitHub makes its anchor: lower case,
    # spaces as dashes, no other punctuation.
    def anchor(self, where, path, anchor):
        self.counts["paths"] += 1
        try:
            with open(path) as file:
                headings = re.findall(r"^#+ (.+)$", file.read(), re.MULTILINE)
        except OSError:
            return
        anchors = {re.sub(r"[^\w -]", "", heading.strip().lower()).replace(" ", "-")
                   for heading in headings}
        if anchor not in anchors:
            self.fault(where, f"#{anchor} is no heading of {os.path.relpath(path, self.source)}")

    # Commands: the words of one line of code.
    def command(self, where, text):
        try:
            words = shlex.split(text, comments=True)
        except ValueError:
            words = text.split()
        for word in words:
            self.path(where, word)
        # One command at a time: && ; | end one.
        commands, current = [], []
        for word in words:
            if word in ("&&", "||", ";", "|"):
                commands.append(current)
                current = []
            else:
                current.append(word)
        commands.append(current)
        for words in commands:
            self.arguments(where, words)

    def arguments(self, where, words):
        # The program's options follow it where it starts the command.
        start = 0
        while start < len(words) and ("=" in words[start] or
                                      words[start] in ("sudo", "env", "exec", "sh", "bash")):
            start += 1
        if start < len(words) and os.path.basename(words[start]) in PROGRAMS:
            for option in words[start + 1:]:
                if option.startswith("-"):
                    self.option(where, option)
        # The labels and tests of another build are not this build's to check.
        elsewhere = any(word == "--test-dir" and following not in ("build", "build/")
                        for word, following in zip(words, words[1:]))
        for index, word in enumerate(words):
            following = words[index + 1] if index + 1 < len(words) else ""
            base = os.path.basename(word)
            if elsewhere and word in ("-L", "-LE", "--label-regex", "--label-exclude", "-R",
                                      "--tests-regex"):
                continue
            if word == "--preset" and following:
                self.preset(where, following)
            elif word.startswith("--preset="):
                self.preset(where, word.split("=", 1)[1])
            elif word in ("-L", "-LE", "--label-regex", "--label-exclude") and following:
                for label in following.strip("^$'\"").split("|"):
                    self.label(where, label.strip("^$()"))
            elif word in ("-R", "--tests-regex") and following:
                self.counts["tests"] += 1
                if not any(re.search(following, test) for test in self.tests):
                    self.fault(where, f"no test of this build matches `{following}`")
            elif base == "setup.sh":
                for section in words[index + 1:]:
                    if not re.fullmatch(SECTION, section):
                        break
                    self.section(where, section)

    def preset(self, where, name):
        self.counts["presets"] += 1
        if name not in self.presets:
            self.fault(where, f"preset `{name}` is not in CMakePresets.json")

    def label(self, where, name):
        self.counts["labels"] += 1
        if name not in self.labels:
            self.fault(where, f"ctest label `{name}` is not one of this build's: "
                       f"{', '.join(sorted(self.labels))}")

    def option(self, where, option):
        self.counts["options"] += 1
        option = option.split("=", 1)[0]
        # Qt takes its options with one dash or two.
        if option not in self.options and option.removeprefix("-") not in self.options:
            self.fault(where, f"option `{option}` is not in bmi-calculator --help")

    def section(self, where, name):
        self.counts["sections"] += 1
        if name.strip("[]") not in self.sections:
            self.fault(where, f"section `[{name.strip('[]')}]` is not in scripts/packages.txt")

    # A file: its fenced blocks line by line, its prose paragraph by
    # paragraph, since a span in backticks may run over a line break.
    def read(self, relative):
        with open(os.path.join(self.source, relative)) as file:
            lines = file.read().split("\n")
        fenced = False
        paragraph = []
        for number, line in enumerate(lines, 1):
            if line.lstrip().startswith("```"):
                fenced = not fenced
                self.paragraph(relative, paragraph)
                paragraph = []
            elif fenced:
                self.command(f"{relative}:{number}", line)
            elif line.strip():
                paragraph.append((number, line))
            else:
                self.paragraph(relative, paragraph)
                paragraph = []
        self.paragraph(relative, paragraph)
        if relative == "README.md":
            titles = [line[2:].strip() for line in lines if line.startswith("# ")]
            if titles[:1] != [self.name]:
                self.fault("README.md", f"the title is {titles[:1]}, not the program's name "
                           f"{self.name!r} (BMI_NAME in CMakeLists.txt)")

    def paragraph(self, relative, lines):
        if not lines:
            return
        text = "\n".join(line for _, line in lines)
        first = lines[0][0]

        def where(match):
            return f"{relative}:{first + text.count(chr(10), 0, match.start())}"

        for match in re.finditer(r"`([^`]+)`", text):
            span = match.group(1).replace("\n", " ")
            self.command(where(match), span)
            if re.fullmatch(r"\[" + SECTION + r"\]", span):
                self.section(where(match), span)
        for match in re.finditer(r"\]\(([^)\s]+)\)", text):
            target, _, anchor = match.group(1).partition("#")
            if re.match(r"[a-z]+:", target):
                continue
            folder = os.path.dirname(os.path.join(self.source, relative))
            if target:
                self.exists(where(match), match.group(1), target, folder)
            if anchor:
                self.anchor(where(match), os.path.join(folder, target or os.path.basename(relative)),
                            anchor)
        self.prose(f"{relative}:{first}", text.replace("\n", " "))

    # Names listed in prose: the preset `a`, the labels `b` and `c`.
    def prose(self, where, text):
        for kind, names in re.findall(r"\b(presets?|labels?)\s+(?:are\s+|is\s+)?" + LISTED, text):
            for name in re.findall(r"`([\w-]+)`", names):
                if kind.startswith("preset"):
                    self.preset(where, name)
                else:
                    self.label(where, name)


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        return 2
    source, build, program, ctest, name = sys.argv[1:]
    reader = Reader(os.path.abspath(source), build, program, ctest, name)
    files = ["README.md", "CONTRIBUTING.md"] + sorted(
        os.path.relpath(path, reader.source)
        for path in glob.glob(os.path.join(reader.source, "docs", "*.md")))
    for relative in files:
        reader.read(relative)
    print(f"read {', '.join(files)}")
    print("checked " + ", ".join(f"{count} {kind}" for kind, count in reader.counts.items()))
    # A kind of name found nowhere means that the reading broke, not that
    # all is well.
    for kind, count in reader.counts.items():
        if count == 0:
            reader.fault("all files", f"no {kind} found to check")
    for fault in reader.faults:
        print("FAIL " + fault)
    return 1 if reader.faults else 0


if __name__ == "__main__":
    sys.exit(main())
