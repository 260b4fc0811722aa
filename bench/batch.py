#!/usr/bin/env python3
"""What a batch costs: `complete-square --json --batch` against its peer,
bench/exact_view_peer.py (Python's fractions), on the same problems.

1. Wall time of each over 1,000 problems and over 100, the two in
   alternating rounds, every run pinned to one core (taskset): medians,
   the time a problem (the whole run divided by 1,000) and the time a
   problem after the first hundred (the difference of the two sizes
   divided by 900), each as ours / Python's.
2. Instructions of our 1,000-problem run (callgrind) and a problem's share.
3. The peak RSS (GNU time) of a batch given one line of 1 GiB, against a
   batch of one problem: the line is passed over, not held.

The problems are made here from a fixed seed: integers, fractions and
decimals of up to four places, as a teacher's list would hold.

Usage: bench/batch.py [build-dir] [rounds] [core]
"""
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else "build"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
core = sys.argv[3] if len(sys.argv) > 3 else "2"
program = os.path.join(build, "complete-square")
peer = os.path.join(root, "bench", "exact_view_peer.py")
RSS_FILE = os.path.join(tempfile.gettempdir(), f"batch-rss-{os.getpid()}")


def problems(count, seed=33):
    rng = random.Random(seed)

    def coefficient():
        kind = rng.random()
        if kind < 0.4:
            return str(rng.choice([n for n in range(-12, 13) if n != 0]))
        if kind < 0.7:
            return f"{rng.randint(-12, 12)}/{rng.randint(2, 12)}"
        return f"{rng.randint(-99999, 99999) / 10 ** rng.randint(1, 4)}"

    return "".join(f"{coefficient()} {coefficient()} {coefficient()}\n"
                   for _ in range(count)).encode()


def wall(argv, stdin_bytes):
    start = time.perf_counter()
    subprocess.run(["taskset", "-c", core] + argv, input=stdin_bytes, stdout=subprocess.DEVNULL,
                   check=True, start_new_session=True)
    return time.perf_counter() - start


def peak_rss(shell_input):
    r = subprocess.run(["sh", "-c", f"{shell_input} | /usr/bin/time -f %M -o {RSS_FILE} "
                        f"{program} --json --batch | wc -l"],
                       capture_output=True, text=True, check=True, start_new_session=True)
    with open(RSS_FILE) as f:
        return int(f.read().split()[-1]), int(r.stdout)


def main():
    if not os.path.exists(program):
        sys.exit(f"build the program first: {program}")
    ours = [program, "--json", "--batch"]
    theirs = [sys.executable, peer]
    large, small = problems(1000), problems(100)
    times = {k: [] for k in ("ours1000", "ours100", "py1000", "py100")}
    for _ in range(rounds):
        times["ours1000"].append(wall(ours, large))
        times["py1000"].append(wall(theirs, large))
        times["ours100"].append(wall(ours, small))
        times["py100"].append(wall(theirs, small))
    med = {k: statistics.median(v) for k, v in times.items()}
    print(f"batch of 1,000 problems, {rounds} alternating rounds pinned to core {core} (medians):")
    for name, key in (("--json --batch", "ours"), ("Python fractions", "py")):
        whole = med[key + "1000"]
        after = (med[key + "1000"] - med[key + "100"]) / 900
        print(f"  {name:17} {whole * 1e3:8.2f} ms, {whole / 1000 * 1e6:6.1f} us a problem,"
              f" {after * 1e6:6.1f} us a problem after the first hundred")
    print(f"  ours / Python: {med['ours1000'] / med['py1000']:.2f} a problem,"
          f" {(med['ours1000'] - med['ours100']) / (med['py1000'] - med['py100']):.2f}"
          " after the first hundred")
    r = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + ours,
                       input=large, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True,
                       start_new_session=True)
    total = int(re.search(rb"Collected : (\d+)", r.stderr).group(1))
    print(f"  instructions (callgrind): {total / 1e6:.1f} M for 1,000, {total / 1000 / 1e3:.1f} K a problem")
    one, _ = peak_rss("printf '1 6 5\\n'")
    huge, lines = peak_rss("{ head -c 1073741824 /dev/zero | tr '\\0' 7; printf '\\n1 6 5\\n'; }")
    print(f"  peak RSS: one problem {one} KiB; a 1 GiB line then a problem {huge} KiB"
          f" ({lines} lines out)")


if __name__ == "__main__":
    main()
