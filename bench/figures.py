#!/usr/bin/env python3
"""Every figure of the README's performance tables, in one run.

Builds the Release benchmark folder and the web page from the current code,
then runs, one after the other:
  bench/ratios.py         number conversion times as ratios (every set size)
  bench/instructions.py   the same as instructions per call, and by digits
  bench/whole_run.py      a whole run: time, memory, terminal bytes, system
                          calls, instructions
  bench/exact_view.py     the exact view's cost against the run without it
  scripts/measure-web     the page's weight, first prompt, key echo and Lighthouse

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


def main():
    run(["cmake", "-S", ".", "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
         "-DCS_BUILD_BENCH=ON"])
    run(["cmake", "--build", build, "-j8"])
    run([sys.executable, "bench/ratios.py", build, "5", core])
    run([sys.executable, "bench/instructions.py", build])
    run([sys.executable, "bench/whole_run.py", build, "200"])
    run([sys.executable, "bench/exact_view.py", build, "100"])
    run(["scripts/measure-web", "100", "80"])


if __name__ == "__main__":
    main()
