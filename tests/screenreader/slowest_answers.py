#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

"""How long the program took to answer the screen reader, from the AT-SPI
bus traffic that `orca_test.py --keep DIR` keeps as DIR/dbus-monitor.out.

Prints how many calls the program answered, the median time and the
slowest answers, with the time of day of each call to line it up with
Orca's log, and the calls with no answer in the traffic (dbus-monitor does
not show which calls asked for none: libatspi's Set of the application's Id
is always among them). Once a call outlasts libatspi's limit (0.8 s; up to
15 s while the program is new to the screen reader), Orca takes the
program's objects for dead until it answers again, and says nothing of
them. Diagnosis only: nothing here passes or fails.

Run: slowest_answers.py DIR/dbus-monitor.out [COUNT]
"""

import re
import sys
import time

CALL = re.compile(r"method call time=([\d.]+) sender=(\S+) -> destination=(\S+) serial=(\d+) "
                  r"path=(\S+); interface=\S+; member=(\S+)")
ANSWER = re.compile(r"(?:method return|error) time=([\d.]+) sender=(\S+) -> destination=(\S+) "
                    r".*reply_serial=(\d+)")
# The program forwards each key press to the registry before it handles it.
KEY = re.compile(r"method call .* sender=(\S+) .*member=NotifyListenersSync")


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    count = int(sys.argv[2]) if len(sys.argv) == 3 else 5
    with open(sys.argv[1], errors="replace") as monitor:
        lines = monitor.read().splitlines()
    program = next((m[1] for m in map(KEY.match, lines) if m), None)
    if program is None:
        print("no key press reached the registry: the program is not known")
        return 1
    calls, answers = {}, []
    for line in lines:
        call = CALL.match(line)
        if call and call[3] == program:
            calls[(call[2], call[4])] = (float(call[1]), call[6], call[5])
            continue
        answer = ANSWER.match(line)
        if answer and answer[2] == program and (answer[3], answer[4]) in calls:
            begun, member, path = calls.pop((answer[3], answer[4]))
            answers.append((float(answer[1]) - begun, begun, member, path))
    if not answers:
        print(f"the program ({program}) answered no call")
        return 1
    answers.sort(reverse=True)
    median = answers[len(answers) // 2][0]
    print(f"the program ({program}) answered {len(answers)} calls, median {median * 1000:.2f} ms; "
          "slowest:")
    for took, begun, member, path in answers[:count]:
        print(f"  {took * 1000:9.1f} ms  {member} on {path}, called at {clock(begun)}")
    for begun, member, path in calls.values():
        print(f"  no answer seen: {member} on {path}, called at {clock(begun)}")
    return 0


def clock(seconds):
    return time.strftime("%H:%M:%S", time.localtime(seconds)) + f"{seconds % 1:.6f}"[1:]


if __name__ == "__main__":
    sys.exit(main())
