#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

"""The window as a blind user meets it: the real program under the Orca
screen reader, driven by key presses, judged by what Orca speaks.

Starts, in a private desktop of its own, Xvfb, a D-Bus session bus, the
AT-SPI bus and Orca (its own settings folder, no speech server, every
utterance logged as "SPEECH OUTPUT: '...'"), then the program given as the
argument. Presses keys with xdotool and, step by step, waits until Orca has
said what it must and has worked through every event it received; an AT-SPI
client finds the banner and presses it. Waits on what Orca logs, never for a
set time; one time limit holds for the whole run. Fails naming the step,
with what was expected and what Orca said. Ends everything it started, also
on failure (Orca ignores SIGTERM: all get SIGKILL).

Needs the Debian packages orca, xvfb, xdotool, dbus, at-spi2-core and
python3-pyatspi. Run: orca_test.py path/to/bmi-calculator [--publisher URL]
[--name NAME] [--keep DIR] (--publisher: the page the banner must open, as
the build knows it; without it, any one web page will do. --name: the
program's name, which its application on the AT-SPI desktop must have, as
the build knows it; without it, any name will do. --keep copies Orca's log
and the programs' output to DIR, with every message of the AT-SPI bus as
dbus-monitor shows it, timed; QT_LOGGING_RULES, if set, reaches the
program, whose log is kept with them).
"""

import ctypes
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TITLE = "Do You Have The Ideal Weight?"
# The one limit of the whole run, from starting the desktop to the banner's
# page, loaded machines included (ctest's limit, a little longer, is only
# there for a hang of the test itself).
RUN_TIMEOUT = 100.0  # seconds

# No speech server (there is no audio device; speech-dispatcher would block
# Orca), speech itself on: every utterance still reaches the debug log.
USER_SETTINGS = {
    "general": {
        "speechServerFactory": "",
        "speechFactoryModules": [],
        "enableSpeech": True,
        "enableBraille": False,
        "enableSound": False,
        "firstStart": False,
    },
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {},
}
# Orca opens its debug log block-buffered; reopened line-buffered, the test
# reads each line as Orca writes it. libatspi gives a program Orca has just
# met up to 15 s to answer a call, and 0.8 s once it has known it for 15 s:
# the whole run fits in the first 15 s, so the test holds the program to
# 0.8 s from its first call, as Orca holds it on a user's desktop after
# that.
CUSTOMIZATIONS = """\
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
import orca.debug
import orca.settings

orca.settings.speechFactoryModules = []
if orca.debug.debugFile:
    orca.debug.debugFile = open(orca.debug.debugFile.name, "a", buffering=1)
Atspi.set_timeout(800, -1)
"""
# Stands in for the desktop's browser: records the address it was given.
OPENER = """#!/bin/sh
printf '%s\\n' "$*" >> "$OPENED_LOG"
"""

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:voice=\S+ ?)?\{'")
# Orca logs each event it takes into its queue, and the end of its work on
# each ("PROCESS OBJECT EVENT" in Orca 43, "FINISHED PRIORITY-n OBJECT
# EVENT" in Orca 48): when the counts agree, Orca has said all it will say
# about what it has received. (Key presses do not pass through that queue.)
QUEUED = re.compile(r"EVENT MANAGER: Queueing [a-z-]+:")
FINISHED = re.compile(r"^\^{5} (?:PROCESS|FINISHED PRIORITY-\d+) OBJECT EVENT ", re.MULTILINE)
# What Orca logs when an event names an object the program no longer has
# (Orca 43, then Orca 48): it drops the event, or does not move its focus
# there, and says nothing of it. Asked for such an object, Qt answers that it
# has no object at that path, which Orca 48 logs before it writes the object
# as [DEAD] and moves its focus there without a word.
DEAD = re.compile(r".*(?:Event is from defunct source|Ignoring \S+ from dead source"
                  r"|Ignoring defunct object|New locus of focus \(.*\) is dead"
                  r"|No such object path '/org/a11y/atspi/accessible/).*")
# Orca also takes a living object for dead ("[DEAD]") while the program
# owes an answer: once a call to the program has outlasted libatspi's time
# limit, libatspi fails every further call to it with these words until the
# program answers again, and whether Orca then speaks depends on who is
# first. A step fails at once on them: the program was too late for Orca.
HUNG = re.compile(r"^.*The process appears to be hung.*", re.MULTILINE)
# Where Orca's releases differ in words that are not the program's: what
# Orca logs as it starts listening, Orca 43 (Debian 12) then Orca 48
# (Debian 13); and the role of CALCULATE, "push button" to Orca 43 and
# "button" to Orca 48 (AT-SPI 2.56 renamed it, so the AT-SPI client below
# meets either). A status message is "notification ..." to Orca 43, which
# hears it through the notification role Qt 6.4 needs, and the message
# alone to Orca 48, which hears Qt 6.8's announcement.
ORCA_STARTED = re.compile(r"ORCA: Starting (ATSPI registry|Atspi main event loop)")
BUTTON = r"CALCULATE (push )?button"
REQUIRED = {"Xvfb": "xvfb", "orca": "orca", "xdotool": "xdotool", "dbus-daemon": "dbus",
            "/usr/libexec/at-spi-bus-launcher": "at-spi2-core"}


class StepFailed(Exception):
    pass


def die_with_parent():
    # Whatever happens to the test (a ctest timeout kills it), what it
    # started goes with it.
    ctypes.CDLL(None).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def descendants(pid):
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    found, todo = [], [pid]
    while todo:
        current = todo.pop()
        kids = [child for child, parent in parents.items() if parent == current]
        found += kids
        todo += kids
    return found


class Desktop:
    def __init__(self, keep=None):
        self.dir = tempfile.mkdtemp(prefix="screenreader-")
        self.keep = keep
        self.processes = []
        self.program = None
        self.log_path = os.path.join(self.dir, "orca.log")
        self.opened_path = os.path.join(self.dir, "opened.log")
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": self.dir,
            "XDG_RUNTIME_DIR": self.dir,
            "XDG_CONFIG_HOME": os.path.join(self.dir, "config"),
            "XDG_DATA_HOME": os.path.join(self.dir, "data"),
            "XDG_CACHE_HOME": os.path.join(self.dir, "cache"),
            "GSETTINGS_BACKEND": "memory",
            "LANG": "C.UTF-8",
        }
        os.chmod(self.dir, 0o700)
        self.offset = 0
        self.deadline = time.monotonic() + RUN_TIMEOUT

    def spawn(self, argv, env=None, **kwargs):
        name = os.path.basename(argv[0])
        with open(os.path.join(self.dir, name + ".out"), "ab") as out:
            process = subprocess.Popen(argv, env=env or self.env, stdout=out, stderr=subprocess.STDOUT,
                                       stdin=subprocess.DEVNULL, preexec_fn=die_with_parent, **kwargs)
        self.processes.append(process)
        return process

    def stop(self):
        doomed = []
        for process in self.processes:
            doomed += descendants(process.pid) + [process.pid]
        for pid in doomed:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for process in self.processes:
            process.wait()
        # Orphans of the killed ones (the AT-SPI bus's own daemons) become
        # ours as their parents die: reap them until none is left.
        end = time.monotonic() + 5
        while any(os.path.exists(f"/proc/{pid}") for pid in doomed) and time.monotonic() < end:
            try:
                if os.waitpid(-1, os.WNOHANG)[0] == 0:
                    time.sleep(0.02)
            except ChildProcessError:
                time.sleep(0.02)
        if self.keep:
            os.makedirs(self.keep, exist_ok=True)
            for name in os.listdir(self.dir):
                if os.path.isfile(os.path.join(self.dir, name)):
                    shutil.copy(os.path.join(self.dir, name), self.keep)
        shutil.rmtree(self.dir, ignore_errors=True)

    def start(self):
        read, write = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                   pass_fds=(write,))
        os.close(write)
        self.env["DISPLAY"] = ":" + self.read_line(read, "Xvfb did not start")

        read, write = os.pipe()
        self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write}"],
                   pass_fds=(write,))
        os.close(write)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.read_line(read, "dbus-daemon did not start")

        # Started here, not by bus activation, so that it is ours to end.
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"])
        self.wait(lambda: self.bus_has("org.a11y.Bus"), "the AT-SPI bus did not start")
        if self.keep:
            # Shows who waited on whom, and how long, when Orca drops an event.
            address = self.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"]).stdout.strip()
            self.spawn(["dbus-monitor", "--address", address])
            monitor_log = os.path.join(self.dir, "dbus-monitor.out")
            self.wait(lambda: os.path.getsize(monitor_log) > 0, "dbus-monitor did not start")

        prefs = os.path.join(self.dir, "orca-settings")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as conf:
            json.dump(USER_SETTINGS, conf)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as custom:
            custom.write(CUSTOMIZATIONS)
        orca = self.spawn(["orca", "-u", prefs, "--debug-file", self.log_path])
        # Orca also ends at once when another Orca of this user runs (a
        # screen reader of the desktop, or this test run twice at a time).
        self.wait(lambda: ORCA_STARTED.search(self.log()) or orca.poll() is not None,
                  "Orca did not start")
        if orca.poll() is not None:
            with open(os.path.join(self.dir, "orca.out"), errors="replace") as out:
                raise StepFailed(f"Orca ended as it started: {out.read().strip()!r}")

    def start_program(self, program):
        bin_dir = os.path.join(self.dir, "bin")
        os.makedirs(bin_dir)
        opener = os.path.join(bin_dir, "xdg-open")
        with open(opener, "w") as script:
            script.write(OPENER)
        os.chmod(opener, 0o755)
        env = dict(self.env, PATH=bin_dir + ":" + self.env["PATH"], OPENED_LOG=self.opened_path,
                   QT_QPA_PLATFORM="xcb")
        if "QT_LOGGING_RULES" in os.environ:
            env["QT_LOGGING_RULES"] = os.environ["QT_LOGGING_RULES"]
        self.program = self.spawn([program], env=env)
        # No window manager: the test gives the window the keyboard focus.
        self.run(["xdotool", "search", "--sync", "--name", TITLE, "windowfocus", "--sync"])

    def remaining(self):
        return max(0.0, self.deadline - time.monotonic())

    def read_line(self, fd, failure):
        with os.fdopen(fd) as pipe:
            ready, _, _ = select.select([pipe], [], [], self.remaining())
            line = pipe.readline().strip() if ready else ""
        if not line:
            raise StepFailed(failure)
        return line

    def run(self, argv, env=None):
        return subprocess.run(argv, env=env or self.env, capture_output=True, text=True,
                              timeout=self.remaining(), check=True)

    def bus_has(self, name):
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                 f"string:{name}"], env=self.env, capture_output=True, text=True,
                                timeout=self.remaining())
        return "boolean true" in result.stdout

    def wait(self, condition, failure):
        """Waits until condition holds (polled: a file or a bus to look at);
        once the run's time is up, fails with failure, a text or a function
        that gives it."""
        while not condition():
            if not self.remaining():
                text = failure() if callable(failure) else failure
                raise StepFailed(f"{text} (the run's {RUN_TIMEOUT:.0f} s are up)")
            time.sleep(0.05)

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def spoken(self, log=None):
        """What Orca said since the current step began."""
        return SPEECH.findall((self.log() if log is None else log)[self.offset:])

    def step(self, name, keys=(), typed=None, expect=(), refuse=()):
        """Presses keys (or types text), then waits until Orca has said
        every pattern of expect and has worked through every event it has
        received; fails if a pattern of refuse was said, or at once if the
        program answered Orca too late or Orca took an object for gone."""
        self.offset = len(self.log())
        if keys:
            self.run(["xdotool", "key", "--delay", "50", *keys])
        if typed:
            self.run(["xdotool", "type", "--delay", "50", "--", typed])
        patterns = [re.compile(p, re.IGNORECASE) for p in expect]

        def missing(log):
            said = " | ".join(self.spoken(log))
            return [re.sub(r"\\(.)", r"\1", p.pattern) for p in patterns if not p.search(said)]

        def done():
            log = self.log()
            if DEAD.search(log, self.offset) or HUNG.search(log, self.offset):
                return True  # no use waiting for what Orca has dropped
            return not missing(log) and len(QUEUED.findall(log)) == len(FINISHED.findall(log))

        def failure():
            absent = missing(self.log())
            return f"step '{name}': " + (f"Orca did not say {absent}" if absent else
                                         "Orca did not finish the events it received")

        self.wait(done, failure)
        log = self.log()
        lines = self.spoken(log)
        late = HUNG.findall(log, self.offset)
        if late:
            raise StepFailed(f"step '{name}': the program answered Orca too late, {len(late)} of "
                             f"Orca's calls failed, the first: {late[0].strip()!r}")
        dead = DEAD.search(log, self.offset)
        if dead:
            raise StepFailed(f"step '{name}': Orca took an object for gone and said nothing of it: "
                             f"{dead.group().strip()!r}")
        for pattern in refuse:
            if re.search(pattern, " | ".join(lines), re.IGNORECASE):
                raise StepFailed(f"step '{name}': Orca said what it must not ({pattern!r})")
        print(f"ok   {name}: {lines}", flush=True)
        return lines


# -- the AT-SPI client, run in its own process inside the private desktop --

def atspi_client(pid, name):
    """Checks the accessible tree of the program of process pid as any
    assistive technology sees it (its application named name, if given),
    finds the banner link and presses it. Prints one line per finding; exits
    1 on the first fault."""
    import pyatspi

    def fail(message):
        print("FAIL " + message, flush=True)
        sys.exit(1)

    desktop = pyatspi.Registry.getDesktop(0)
    apps = [app for app in desktop if app is not None and app.get_process_id() == pid]
    if not apps:
        fail("the program is not on the AT-SPI desktop")
    if name and apps[0].name != name:
        fail(f"the program's application on the AT-SPI desktop is {apps[0].name!r}, not {name!r}")
    print(f"ok   the program is on the AT-SPI desktop as {apps[0].name!r}")
    nodes = []

    def walk(node, depth):
        nodes.append((node, depth))
        for child in node:
            if child is not None:
                walk(child, depth + 1)

    walk(apps[0], 0)
    frames = [node for node, depth in nodes if node.getRole() == pyatspi.ROLE_FRAME]
    if len(frames) != 1 or frames[0].name != TITLE:
        fail(f"one frame, the window, expected; found {[f.name for f in frames]}")
    if not frames[0].getState().contains(pyatspi.STATE_ACTIVE):
        fail("the focused window lacks state active")
    print("ok   the window is the only frame, and active")
    # The panels inside are panels: no second frame, no filler, no layered
    # pane; every role in the tree is one a user meets in this window.
    allowed = {"application", "frame", "panel", "label", "link", "combo box", "list", "list item",
               "text", "push button", "button", "notification"}
    roles = {node.getRoleName() for node, _ in nodes}
    if not roles <= allowed:
        fail(f"unexpected roles in the tree: {sorted(roles - allowed)}")
    print(f"ok   roles in the tree: {sorted(roles)}")
    buttons = [node.name for node, _ in nodes if node.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    if buttons != ["CALCULATE"]:
        fail(f"only CALCULATE expected among push buttons, found {buttons}")
    print("ok   hidden buttons are not in the tree")

    links = [node for node, _ in nodes if node.getRole() == pyatspi.ROLE_LINK]
    if len(links) != 1:
        fail(f"one link expected, found {len(links)}")
    banner = links[0]
    if "publisher" not in banner.name.lower():
        fail(f"the banner's name does not say where it leads: {banner.name!r}")
    if banner.getState().contains(pyatspi.STATE_FOCUSABLE):
        fail("the banner takes the keyboard focus")
    action = banner.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    presses = [i for i, name in enumerate(names) if name.lower() in ("press", "click", "jump")]
    if not presses:
        fail(f"the banner has no press action: {names}")
    print(f"ok   banner found: link {banner.name!r}, actions {names}")
    action.doAction(presses[0])
    print("ok   banner pressed")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--atspi-client":
        atspi_client(int(sys.argv[2]), sys.argv[3])
        return 0
    args = sys.argv[1:]
    options = {"--keep": None, "--publisher": None, "--name": None}
    for option in options:
        if option in args[:-1]:
            index = args.index(option)
            options[option] = args[index + 1]
            del args[index:index + 2]
    keep, publisher, name = options["--keep"], options["--publisher"], options["--name"]
    if len(args) != 1:
        print(__doc__)
        return 2
    program = os.path.abspath(args[0])
    missing = [f"{tool} (Debian package {package})" for tool, package in REQUIRED.items()
               if not shutil.which(tool)]
    try:
        import pyatspi  # noqa: F401  (only checked here; used by the client process)
    except ImportError:
        missing.append("pyatspi (Debian package python3-pyatspi)")
    if missing:
        print("FAIL missing: " + ", ".join(missing))
        return 1

    # Processes orphaned while the test runs are handed to it, not to init.
    ctypes.CDLL(None).prctl(36, 1)  # PR_SET_CHILD_SUBREAPER
    desktop = Desktop(keep)
    try:
        desktop.start()
        desktop.offset = len(desktop.log())
        desktop.start_program(program)
        desktop.step("window opens", expect=[re.escape(TITLE) + r" frame",
                                             r"Standard / metric combo box", r"Standard BMI"])
        desktop.step("where am I", keys=["KP_Enter"],
                     expect=[r"Standard / metric combo box", r"Standard BMI"])
        # One round of the keyboard order, typing Standard 154 lb, 5 ft, 9 in.
        desktop.step("Tab to the weight", keys=["Tab"], expect=[r"Weight in pounds text"])
        desktop.step("type 154", typed="154", expect=[r"4"])
        desktop.step("Tab to the feet", keys=["Tab"], expect=[r"Height in feet text"])
        desktop.step("type 5", typed="5", expect=[r"5"])
        desktop.step("Tab to the inches", keys=["Tab"], expect=[r"Height, further inches text"])
        desktop.step("type 9", typed="9", expect=[r"9"])
        desktop.step("Tab to CALCULATE", keys=["Tab"], expect=[BUTTON])
        desktop.step("press CALCULATE", keys=["Return"],
                     expect=[r"\bYour BMI 22\.74\. Your weight is ideal\."])
        desktop.step("back to the inches, read with the entry", keys=["shift+Tab"],
                     expect=[r"Height, further inches text", r"\b9 selected"])
        desktop.step("Tab to CALCULATE once more", keys=["Tab"], expect=[BUTTON])
        desktop.step("Tab round to the selector", keys=["Tab"],
                     expect=[r"Standard / metric combo box", r"Standard BMI"], refuse=[r"\blink\b"])
        # The other page, reached by the selector, and back: each control
        # still answers for itself when the focus comes to it.
        desktop.step("switch to metric units", keys=["Up"],
                     expect=[r"Metric BMI", r"kilograms", r"centimetres"])
        desktop.step("Tab to the kilograms", keys=["Tab"], expect=[r"Weight in kilograms text"])
        desktop.step("type 70", typed="70", expect=[r"0"])
        desktop.step("Tab to the centimetres", keys=["Tab"], expect=[r"Height in centimetres text"])
        desktop.step("type 175", typed="175", expect=[r"5"])
        desktop.step("Tab to CALCULATE on the metric page", keys=["Tab"], expect=[BUTTON])
        desktop.step("press CALCULATE in metric units", keys=["Return"],
                     expect=[r"\bYour BMI 22\.86\. Your weight is ideal\."])
        # The longest result the core writes, heard as the window holds it.
        desktop.step("back to the centimetres", keys=["shift+Tab"],
                     expect=[r"Height in centimetres text", r"\b175 selected"])
        desktop.step("type 1 over the 175", typed="1", expect=[r"\b1\b"])
        desktop.step("back to the kilograms", keys=["shift+Tab"],
                     expect=[r"Weight in kilograms text", r"\b70 selected"])
        desktop.step("type -1.7976931e304 over the 70", typed="-1.7976931e304", expect=[r"4"])
        desktop.step("Tab to the centimetres once more", keys=["Tab"],
                     expect=[r"Height in centimetres text"])
        desktop.step("Tab to CALCULATE for the longest result", keys=["Tab"], expect=[BUTTON])
        desktop.step("press CALCULATE for the longest result", keys=["Return"],
                     expect=[r"\bYour BMI -1\.7976931E\+308\. You are underweight !!!"])
        desktop.step("Tab round to the selector again", keys=["Tab"],
                     expect=[r"Standard / metric combo box", r"Metric BMI"])
        desktop.step("switch back to standard units", keys=["Down"],
                     expect=[r"Standard BMI", r"pounds", r"feet", r"inches"])
        desktop.step("Tab to the pounds, still 154", keys=["Tab"],
                     expect=[r"Weight in pounds text", r"\b154 selected"])
        desktop.step("Tab to the feet again", keys=["Tab"], expect=[r"Height in feet text"])
        desktop.step("Tab to the inches again", keys=["Tab"], expect=[r"Height, further inches text"])
        desktop.step("Tab to CALCULATE on the standard page", keys=["Tab"], expect=[BUTTON])
        # A field that cannot be read.
        desktop.step("back to the inches", keys=["shift+Tab"], expect=[r"Height, further inches text"])
        desktop.step("type x over the 9", typed="x", expect=[r"\bx\b"])
        desktop.step("Tab to CALCULATE a last time", keys=["Tab"], expect=[BUTTON])
        desktop.step("CALCULATE with a field it cannot read", keys=["space"], expect=[r"\bError\b"])

        client = subprocess.run([sys.executable, os.path.abspath(__file__), "--atspi-client",
                                 str(desktop.program.pid), name or ""],
                                env=desktop.env, capture_output=True, text=True,
                                timeout=desktop.remaining())
        print("\n".join(line for line in client.stdout.splitlines() if not line.startswith("FAIL")))
        if client.returncode != 0:
            last = (client.stdout.strip().splitlines() or [client.stderr.strip()])[-1]
            raise StepFailed("AT-SPI client: " + last.removeprefix("FAIL "))
        desktop.wait(lambda: os.path.exists(desktop.opened_path),
                     "pressing the banner through AT-SPI opened no page")
        with open(desktop.opened_path) as opened:
            pages = opened.read().split()
        if len(pages) != 1 or not pages[0].startswith("https://") or \
                publisher and pages != [publisher]:
            raise StepFailed(f"the banner opened {pages}, not {publisher or 'one web page'}")
        print(f"ok   the banner's action opened {pages[0]}")
    except (StepFailed, subprocess.SubprocessError) as failure:
        print(f"FAIL {failure}")
        print("Orca said in that step:")
        for line in desktop.spoken():
            print(f"     '{line}'")
        return 1
    finally:
        desktop.stop()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
