#!/usr/bin/env python3
"""Instructions per call of each number routine, counted by callgrind.

A noisy machine changes times but not instruction counts, so every timed
figure of number_bench has this second form. Each routine runs over one
input set once and three times under callgrind (`number_bench --passes=N`);
the difference of the two totals, divided by twice the set size, is what
one call costs, with the making of the inputs taken out. Every set is
counted in each of its sizes (1024, 4096 and 65536 inputs), and the readers
also on texts of exactly 1 to 255 digits, the longest line (1024 texts
each): every count is measured; the table shows them in steps, and the
line below it the count where fast_float gains most on ours.

Usage: bench/instructions.py [build-dir] [size] [routine-filter] [jobs]
  size: 1024, 4096 or 65536 for one size only; "all" (the default) for every
  size and the digit counts.
"""
import concurrent.futures
import os
import re
import subprocess
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build"
size_arg = sys.argv[2] if len(sys.argv) > 2 else "all"
only = sys.argv[3] if len(sys.argv) > 3 else ""
jobs_arg = int(sys.argv[4]) if len(sys.argv) > 4 else min(8, os.cpu_count() or 1)
program = os.path.join(build, "bench", "number_bench")

FORMAT = ["number_to_text", "to_chars", "to_chars_long_double", "fmt_compile", "fmt_runtime",
          "snprintf_g", "snprintf_Lg"]
READ = ["text_to_number", "fast_float", "from_chars", "strtod", "strtold"]
FORMAT_SETS = ["tutor", "doubles", "decimals"]
READ_SETS = ["tutor", "doubles", "decimals", "exponent", "short", "shortexp", "integers"]
DIGIT_READERS = ["text_to_number", "fast_float", "from_chars"]
DIGITS = range(1, 256)
SHOWN_DIGITS = [d for d in DIGITS if d <= 20 or (d <= 64 and d % 4 == 0) or d % 32 == 0 or d == 255]
SIZES = [1024, 4096, 65536] if size_arg == "all" else [int(size_arg)]


def collected(routine, set_name, size, passes):
    r = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                        program, f"--passes={passes}", routine, set_name, str(size)],
                       capture_output=True, text=True, check=True)
    return int(re.search(r"Collected : (\d+)", r.stderr).group(1))


def per_call(job):
    routine, set_name, size = job
    once = collected(routine, set_name, size, 1)
    thrice = collected(routine, set_name, size, 3)
    return job, (thrice - once) / (2 * size)


def main():
    if not os.path.exists(program):
        sys.exit(f"build the benchmarks first: {program}")
    jobs = []
    for size in SIZES:
        jobs += [(r, s, size) for r in FORMAT for s in FORMAT_SETS]
        jobs += [(r, s, size) for r in READ for s in READ_SETS]
    if size_arg == "all":
        jobs += [(r, f"digits{d}", 1024) for r in DIGIT_READERS for d in DIGITS]
    jobs = [j for j in jobs if only in j[0]]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs_arg) as pool:
        results = dict(pool.map(per_call, jobs))
    for size in SIZES:
        print(f"instructions per call (callgrind, {size} inputs per set)")
        for names, sets in ((FORMAT, FORMAT_SETS), (READ, READ_SETS)):
            names = [n for n in names if only in n]
            if not names:
                continue
            print(f"  {'routine':22}" + "".join(f"{s:>10}" for s in sets))
            for n in names:
                print(f"  {n:22}" + "".join(f"{results[(n, s, size)]:10.1f}" for s in sets))
            if "text_to_number" in names and "fast_float" in names:
                print(f"  {'fast_float / ours':22}" + "".join(
                    f"{results[('fast_float', s, size)] / results[('text_to_number', s, size)]:10.2f}"
                    for s in sets))
            if "number_to_text" in names and "to_chars" in names:
                print(f"  {'to_chars / ours':22}" + "".join(
                    f"{results[('to_chars', s, size)] / results[('number_to_text', s, size)]:10.2f}"
                    for s in sets))
    readers = [r for r in DIGIT_READERS if only in r]
    if size_arg == "all" and readers:
        print("instructions per call by number of digits (callgrind, 1024 texts each)")
        both = "text_to_number" in readers and "fast_float" in readers
        print(f"  {'digits':8}" + "".join(f"{r:>16}" for r in readers) +
              (f"{'fast_float / ours':>20}" if both else ""))
        for d in SHOWN_DIGITS:
            row = f"  {d:<8}" + "".join(f"{results[(r, f'digits{d}', 1024)]:16.1f}" for r in readers)
            if both:
                row += f"{digit_ratio(results, d):20.2f}"
            print(row)
        if both:
            worst = min(DIGITS, key=lambda d: digit_ratio(results, d))
            print(f"  fewest fast_float / ours over 1..{DIGITS[-1]} digits: "
                  f"{digit_ratio(results, worst):.2f} at {worst} digits")


def digit_ratio(results, d):
    return results[("fast_float", f"digits{d}", 1024)] / results[("text_to_number", f"digits{d}", 1024)]


if __name__ == "__main__":
    main()
