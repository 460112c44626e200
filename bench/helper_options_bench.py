#!/usr/bin/env python3
"""Times the package helpers' start as their input grows: the reading of N
list options on the standard input ("-x" plan lines of real length, as a
perform run of a removal of N packages gets them), by the dnf helper under
Python 3 and the yum helper under Python 2.7, beside their parsers' reading
of the same options given as one command line (argparse, optparse), which is
how the helpers read them before. The helper runs twice for a change, to
solve and to perform, and pays this before its package manager starts.

Each figure is the median CPU time of the rounds, one process a round
(tests/bin/helper-reading, which takes the reading out of the helper, its
package manager's modules stubbed). For each size after the first, the ratio
to the size before is printed: a reading linear in the options stays near
the ratio of the sizes (x2 from 10,000 to 20,000).

Prerequisites: python3; tests/bin/python27 finds a Python 2.7 for the yum
helper (without one its rows are left out). Not part of the test run.

Usage: bench/helper_options_bench.py [--rounds N] [--sizes 1000,10000,20000] [--whole-limit N]
The parsers' reading of the whole command line is timed up to --whole-limit
options (default 20000): it takes the square of their number.
"""

import argparse
import os
import statistics
import subprocess
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
READING = os.path.join(SOURCE, "tests", "bin", "helper-reading")
HELPERS = [
    ("dnf_install", [sys.executable]),
    ("yum_install", [os.path.join(SOURCE, "tests", "bin", "python27")]),
]


def seconds(interpreter, helper, count, whole):
    command = interpreter + [READING, os.path.join(SOURCE, "resources", "package-helpers", helper), "time",
                             str(count)] + (["whole"] if whole else [])
    return float(subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True).stdout)


def main():
    parser = argparse.ArgumentParser(description="The package helpers' reading of their options.")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--sizes", default="1000,10000,20000")
    parser.add_argument("--whole-limit", type=int, default=20000)
    arguments = parser.parse_args()
    sizes = [int(size) for size in arguments.sizes.split(",")]

    print("%-12s %-28s %8s %10s %7s" % ("helper", "reading", "options", "CPU s", "growth"))
    for helper, interpreter in HELPERS:
        if subprocess.run(interpreter + ["-c", "pass"], stderr=subprocess.DEVNULL).returncode != 0:
            print("%-12s no interpreter: left out" % helper)
            continue
        for whole, name in ((False, "its own (input, then list)"), (True, "its parser, one command line")):
            previous = None
            for count in sizes:
                if whole and count > arguments.whole_limit:
                    continue
                median = statistics.median(seconds(interpreter, helper, count, whole)
                                           for _ in range(arguments.rounds))
                growth = "x%.1f" % (median / previous) if previous else ""
                print("%-12s %-28s %8d %10.3f %7s" % (helper, name, count, median, growth))
                previous = median if median > 0 else None
    return 0


if __name__ == "__main__":
    sys.exit(main())
