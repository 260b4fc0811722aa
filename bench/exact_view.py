#!/usr/bin/env python3
"""What the exact view costs: runs with --exact and with --json against the
same run without a flag.

1. Wall time of headless runs (three piped lines), the three kinds in
   alternating rounds; medians with quartiles, and each as a ratio to the
   run without a flag. For 3, -5, 2; for 2.5, 1/3, 0; and for the slowest
   255-byte lines found (a decimal of 248 digits with exponent -171, a
   fraction of two 126-digit integers, and a decimal of 248 digits with
   exponent -4034: numerators and denominators of up to 17,000 bits).
2. Instructions of each run (callgrind, the whole process), and the peak
   RSS (GNU time) of the slowest case.

Usage: bench/exact_view.py [build-dir] [runs]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 100
program = os.path.join(build, "complete-square")

SLOWEST = [
    ".66113645113423548954853752166612757165392272579889885976811117641158875621647334394237969143651533261587614819661292872623535968819896315444621959857582713241574931433594177989453711665739862432946319447633859998346174975438653661541231379781996958e-171",
    "411441517854487618781262753824216927545728771697875278775781518377237196872561252947583716819638923198791576168147633199743159/689595161961483672338655552967116717717183532545466752415947149935724817727572527971592475295245193517243678144124698213134984",
    ".48268956348725147284789918151245167531325644987872176923523268539861131186877911962417276682645361463718239645143748572497848549811192868824217282299719642632566584661724639492619688156925678151368318685818417598867851963957475216857651335731716767e-4034"]
CASES = [("3, -5, 2", b"3\n-5\n2\n"), ("2.5, 1/3, 0", b"2.5\n1/3\n0\n"),
         ("slowest 255-byte lines", ("\n".join(SLOWEST) + "\n").encode())]
KINDS = [("no flag", []), ("--exact", ["--exact"]), ("--json", ["--json"])]
RSS_FILE = os.path.join(tempfile.gettempdir(), f"exact-view-rss-{os.getpid()}")


def run(argv, stdin_bytes):
    """Wall seconds of one headless run (no controlling terminal)."""
    start = time.perf_counter()
    subprocess.run(argv, input=stdin_bytes, stdout=subprocess.DEVNULL, check=True,
                   start_new_session=True)
    return time.perf_counter() - start


def instructions(argv, stdin_bytes):
    r = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + argv,
                       input=stdin_bytes, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                       check=True, start_new_session=True)
    return int(re.search(rb"Collected : (\d+)", r.stderr).group(1))


def peak_rss(argv, stdin_bytes):
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", RSS_FILE] + argv, input=stdin_bytes,
                   stdout=subprocess.DEVNULL, check=True, start_new_session=True)
    with open(RSS_FILE) as f:
        return int(f.read().split()[-1])


def spread(values):
    q = statistics.quantiles(values, n=4)
    return f"{statistics.median(values) * 1e3:.3f} ms ({q[0] * 1e3:.3f}-{q[2] * 1e3:.3f})"


def main():
    if not os.path.exists(program):
        sys.exit(f"build the program first: {program}")
    med = statistics.median
    print(f"headless runs, {runs} alternating rounds (medians, quartiles):")
    for name, typed in CASES:
        times = {kind: [] for kind, _ in KINDS}
        for _ in range(runs):
            for kind, flags in KINDS:
                times[kind].append(run([program] + flags, typed))
        base = med(times["no flag"])
        print(f"  {name}:")
        for kind, _ in KINDS:
            print(f"    {kind:8} {spread(times[kind])}, ratio {med(times[kind]) / base:.2f}")
        counts = {kind: instructions([program] + flags, typed) for kind, flags in KINDS}
        print("    instructions: " + ", ".join(
            f"{kind} {counts[kind]:,} ({counts[kind] / counts['no flag']:.2f})" for kind, _ in KINDS))
    typed = CASES[-1][1]
    plain = med([peak_rss([program], typed) for _ in range(5)])
    both = med([peak_rss([program, "--exact", "--json"], typed) for _ in range(5)])
    print(f"  peak RSS, slowest lines: no flag {plain} KiB, --exact --json {both} KiB,"
          f" ratio {both / plain:.2f}")


if __name__ == "__main__":
    main()
