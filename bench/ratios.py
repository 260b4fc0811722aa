#!/usr/bin/env python3
"""number_bench in one run, as ratios: peer time / our time, per set.

Runs the benchmark with repetitions in random interleaving (pinned to one
core when `taskset` is there), in several processes one after the other,
then prints for every set and size the median time per call of each
routine over all the repetitions, with its spread (the smallest and the
largest repetition), and each peer's median divided by ours. Several
processes, because each places the inputs at other addresses, and on the
smaller sets where a set lies in the caches against the routines' own
data decides a ratio by up to a fifth: one process is one draw.

Usage: bench/ratios.py [build-dir] [repetitions] [core] [filter] [processes]
"""
import json
import os
import shutil
import statistics
import subprocess
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build"
repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 5
core = sys.argv[3] if len(sys.argv) > 3 else "2"
only = sys.argv[4] if len(sys.argv) > 4 else ""
processes = int(sys.argv[5]) if len(sys.argv) > 5 else 3
program = os.path.join(build, "bench", "number_bench")

FORMAT_SETS = ["tutor", "doubles", "decimals"]
READ_SETS = ["tutor", "doubles", "decimals", "exponent", "short", "shortexp", "integers"]
FORMAT = ["number_to_text", "to_chars", "to_chars_long_double", "fmt_compile",
          "fmt_runtime", "snprintf_g", "snprintf_Lg"]
READ = ["text_to_number", "fast_float", "from_chars", "strtod", "strtold"]


def main():
    argv = [program, "--benchmark_format=json", f"--benchmark_repetitions={repetitions}",
            "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.05"]
    if only:
        argv.append(f"--benchmark_filter={only}")
    if shutil.which("taskset"):
        argv = ["taskset", "-c", core] + argv
    runs = {}
    for _ in range(processes):
        out = subprocess.run(argv, capture_output=True, text=True, check=True).stdout
        for b in json.loads(out)["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            name, set_arg, size_arg = b["run_name"].split("/")
            key = (name, int(set_arg.split(":")[1]), int(size_arg.split(":")[1]))
            per_call = b["real_time"] / int(size_arg.split(":")[1])  # ns per call
            runs.setdefault(key, []).append(per_call)
    for names, sets, ours_list in ((FORMAT, FORMAT_SETS, ["number_to_text"]),
                                   (READ, READ_SETS, ["text_to_number"])):
        for size in (65536, 4096, 1024):
            for s, set_name in enumerate(sets):
                if not any((n, s, size) in runs for n in names):
                    continue
                print(f"{set_name}, {size} inputs (ns per call: median [min-max])")
                for n in names:
                    if (n, s, size) not in runs:
                        continue
                    t = runs[(n, s, size)]
                    med = statistics.median(t)
                    ratios = "  ".join(
                        f"{statistics.median(t) / statistics.median(runs[(o, s, size)]):.2f}x {o}"
                        for o in ours_list if (o, s, size) in runs and o != n)
                    print(f"  {n:22}{med:8.1f} [{min(t):.1f}-{max(t):.1f}]   {ratios}")


if __name__ == "__main__":
    main()
