#!/usr/bin/env python3
"""Instructions per call of each number routine, counted by callgrind.

A noisy machine changes times but not instruction counts, so every timed
figure of number_bench has this second form. Each routine runs over one
input set once and three times under callgrind (`number_bench --passes=N`);
the difference of the two totals, divided by twice the set size, is what
one call costs, with the making of the inputs taken out.

Usage: bench/instructions.py [build-dir] [size] [routine-filter]
"""
import concurrent.futures
import os
import re
import subprocess
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build"
size = int(sys.argv[2]) if len(sys.argv) > 2 else 65536
only = sys.argv[3] if len(sys.argv) > 3 else ""
program = os.path.join(build, "bench", "number_bench")

FORMAT = ["number_to_text", "to_chars", "to_chars_long_double", "fmt_compile",
          "fmt_runtime", "snprintf_g", "snprintf_Lg"]
READ = ["text_to_number", "fast_float", "from_chars", "strtod", "strtold"]
FORMAT_SETS = ["tutor", "doubles", "decimals"]
READ_SETS = ["tutor", "doubles", "decimals", "exponent"]


def collected(routine, set_name, passes):
    r = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                        program, f"--passes={passes}", routine, set_name, str(size)],
                       capture_output=True, text=True, check=True)
    return int(re.search(r"Collected : (\d+)", r.stderr).group(1))


def per_call(job):
    routine, set_name = job
    once = collected(routine, set_name, 1)
    thrice = collected(routine, set_name, 3)
    return routine, set_name, (thrice - once) / (2 * size)


def main():
    if not os.path.exists(program):
        sys.exit(f"build the benchmarks first: {program}")
    jobs = [(r, s) for r in FORMAT for s in FORMAT_SETS] + [(r, s) for r in READ for s in READ_SETS]
    jobs = [j for j in jobs if only in j[0]]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        results = {(r, s): n for r, s, n in pool.map(per_call, jobs)}
    print(f"instructions per call (callgrind, {size} distinct inputs per set)")
    for names, sets in ((FORMAT, FORMAT_SETS), (READ, READ_SETS)):
        names = [n for n in names if only in n]
        if not names:
            continue
        print(f"  {'routine':22}" + "".join(f"{s:>10}" for s in sets))
        for n in names:
            print(f"  {n:22}" + "".join(f"{results[(n, s)]:10.1f}" for s in sets))


if __name__ == "__main__":
    main()
