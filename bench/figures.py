#!/usr/bin/env python3
"""Every figure of the README's performance tables, in one run.

Builds the Release benchmark folder and the web page from the current code,
then runs, one after the other:
  bench/ratios.py         number conversion times as ratios (every set size)
  bench/instructions.py   the same as instructions per call, and by digits
  bench/whole_run.py      a whole run: time, memory, terminal bytes, system
                          calls, instructions
  bench/exact_view.py     the exact view's cost against the run without it
  bench/batch.py          a batch of 1,000 problems against Python's fractions
  scripts/measure-web     the page's weight, first prompt, key echo and Lighthouse

Every timing runs pinned to one core (taskset -c CORE; the programs timed
inherit it), so that the runs compared take turns on the same core and a
ratio is not the scheduler's; each script takes the runs it compares in
alternating rounds of one run. The instruction counts (callgrind) need no
pinning and run side by side.

Usage: bench/figures.py [release-build-dir] [core]
"""
import os
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build-release")
core = sys.argv[2] if len(sys.argv) > 2 else "2"


def run(argv):
    print(f"\n$ {' '.join(argv)}", flush=True)
    subprocess.run(argv, cwd=root, check=True)


def pinned(argv):
    run(["taskset", "-c", core] + argv)


def main():
    run(["cmake", "-S", ".", "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
         "-DCS_BUILD_BENCH=ON"])
    run(["cmake", "--build", build, "-j8"])
    pinned([sys.executable, "bench/ratios.py", build, "5", core])
    run([sys.executable, "bench/instructions.py", build])
    pinned([sys.executable, "bench/whole_run.py", build, "200"])
    pinned([sys.executable, "bench/exact_view.py", build, "100"])
    pinned([sys.executable, "bench/batch.py", build, "20", core])
    pinned(["scripts/measure-web", "100", "80"])


if __name__ == "__main__":
    main()
