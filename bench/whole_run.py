#!/usr/bin/env python3
"""What a whole run costs.

1. Wall time and peak RSS of a headless run (three piped lines to "DONE")
   against two floors: a C++ program that only writes one line with
   std::cout and exits, and a static C program that writes one line.
   Runs alternate; the figures are medians (with the quartiles), reported
   as ratios. Wall times are taken without GNU time in between; the peak
   RSS comes from separate runs under it.
2. Runs that differ in their input, alternating with the usual one: b =
   1e-300 against b = 6 (a power beyond the exact ones), and a pasted line
   of 1 MiB (a, then 1 MiB of "x", then Enter) through the pipe.
3. The bytes sent to a terminal for the transcript of 1, 6, 5 against the
   transcript's visible text in UTF-8, and the number of write() calls.
4. Instructions of a headless run under callgrind: the whole process (the
   loader and the C library's start and end included) and the program's own
   part, from main to its return; those of a hundred-problem answer key
   (--worksheet 100 --answers) against it; and the system calls of the run with the
   pasted 1 MiB line (strace), the reads among them.

Usage: bench/whole_run.py [build-dir] [runs]
"""
import os
import pty
import re
import shutil
import select
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
program = os.path.join(build, "complete-square")
typed = b"1\n6\n5\n"

FLOOR_SOURCE = r"""
#include <iostream>
int main() { std::cout << "DONE\n"; return 0; }
"""

C_FLOOR_SOURCE = r"""
#include <stdio.h>
int main(void) { fputs("DONE\n", stdout); return 0; }
"""


def build_floor():
    path = os.path.join(build, "bench-floor")
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as src:
        src.write(FLOOR_SOURCE)
    cxx = os.environ.get("CXX", "c++")
    subprocess.run([cxx, "-O2", "-std=c++20", src.name, "-o", path], check=True)
    os.unlink(src.name)
    return path


def build_c_floor():
    path = os.path.join(build, "bench-floor-c-static")
    with tempfile.NamedTemporaryFile("w", suffix=".c", delete=False) as src:
        src.write(C_FLOOR_SOURCE)
    subprocess.run([os.environ.get("CC", "cc"), "-O2", "-static", src.name, "-o", path], check=True)
    os.unlink(src.name)
    return path


def wall_run(argv, stdin_bytes):
    """Wall seconds of one headless run, started straight from here."""
    r, w = os.pipe()
    null = os.open(os.devnull, os.O_WRONLY)
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, r, 0), (os.POSIX_SPAWN_DUP2, null, 1),
                                       (os.POSIX_SPAWN_CLOSE, w)],
                         setsid=True)  # no controlling terminal: headless
    os.close(r)
    os.write(w, stdin_bytes)
    os.close(w)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    os.close(null)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed")
    return elapsed


def spread(values):
    q = statistics.quantiles(values, n=4)
    return f"{statistics.median(values) * 1e3:.3f} ms (quartiles {q[0] * 1e3:.3f}-{q[2] * 1e3:.3f})"


def alternating(cases):
    """Runs each (name, argv, input) once per round, `runs` rounds."""
    times = {name: [] for name, _, _ in cases}
    for _ in range(runs):
        for name, argv, stdin_bytes in cases:
            times[name].append(wall_run(argv, stdin_bytes))
    return times


RSS_FILE = os.path.join(tempfile.gettempdir(), f"whole-run-rss-{os.getpid()}")


def one_run(argv, stdin_bytes):
    """Wall seconds and peak RSS (KiB) of one headless run.

    The peak RSS is read by GNU time, which starts the program from its own
    small process, so the figure is the program's and not this script's."""
    argv = ["/usr/bin/time", "-f", "%M", "-o", RSS_FILE] + argv
    r, w = os.pipe()
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        os.setsid()  # no controlling terminal: headless
        os.dup2(r, 0)
        os.close(r)
        os.close(w)
        null = os.open(os.devnull, os.O_WRONLY)
        os.dup2(null, 1)
        os.execv(argv[0], argv)
    os.close(r)
    os.write(w, stdin_bytes)
    os.close(w)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[-1]} failed")
    with open(RSS_FILE) as f:
        return elapsed, int(f.read().split()[-1])


def timing(floor, c_floor):
    med = statistics.median
    t = alternating([("tutor", [program], typed), ("floor", [floor], b""),
                     ("c_floor", [c_floor], b"")])
    print(f"headless whole run, {runs} alternating rounds (medians):")
    print(f"  wall time: tutor {spread(t['tutor'])}")
    print(f"             C++ floor {spread(t['floor'])}, ratio {med(t['tutor']) / med(t['floor']):.2f}")
    print(f"             static C floor {spread(t['c_floor'])},"
          f" ratio {med(t['tutor']) / med(t['c_floor']):.2f}")
    tutor_m, floor_m = [], []
    for _ in range(min(runs, 20)):
        tutor_m.append(one_run([program], typed)[1])
        floor_m.append(one_run([floor], b"")[1])
    print(f"  peak RSS:  tutor {med(tutor_m)} KiB, C++ floor {med(floor_m)} KiB,"
          f" ratio {med(tutor_m) / med(floor_m):.2f}")


def inputs_timing():
    med = statistics.median
    pasted = b"1" + b"x" * (1 << 20) + b"\n6\n5\n"
    t = alternating([("b6", [program], typed), ("tiny", [program], b"1\n1e-300\n5\n"),
                     ("pasted", [program], pasted)])
    print(f"inputs, {runs} alternating rounds (medians):")
    print(f"  b = 6: {spread(t['b6'])}; b = 1e-300: {spread(t['tiny'])},"
          f" ratio {med(t['tiny']) / med(t['b6']):.3f}")
    print(f"  a pasted 1 MiB line: {spread(t['pasted'])},"
          f" {(med(t['pasted']) - med(t['b6'])) * 1e9 / (1 << 20):.2f} ns a byte more than b = 6")


def terminal_bytes(trace_path=None):
    """Runs 1, 6, 5 in an 80x25 pseudo-terminal; returns what reaches it.

    With `trace_path`, the run is under strace, which logs its write calls."""
    pid, master = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        if trace_path:
            os.execvp("strace", ["strace", "-qq", "-e", "trace=write", "-e", "signal=none",
                                 "-o", trace_path, program])
        os.execv(program, [program])
    import fcntl
    import struct
    import termios
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    received = bytearray()
    reads = 0
    pending = list(typed.replace(b"\n", b"\r"))  # Enter is CR on a terminal
    deadline = time.time() + 10
    while time.time() < deadline:
        ready, _, _ = select.select([master], [], [], 0.05)
        if ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            received += chunk
            reads += 1
        elif pending:
            os.write(master, bytes([pending.pop(0)]))
    os.waitpid(pid, 0)
    return bytes(received)


CURSOR_MOVE = re.compile(rb"\x1b\[\d*(;\d*)?H|\r|\n")


def write_calls(trace_path):
    """The write() calls of a traced run, with their byte counts."""
    sizes = []
    with open(trace_path) as trace:
        for line in trace:
            m = re.match(r"write\((\d+),.*\)\s+=\s+(\d+)", line)
            if m and m.group(1) != "2":
                sizes.append(int(m.group(2)))
    return sizes


def callgrind_total(extra, stdin_bytes, args=()):
    r = subprocess.run(["setsid", "valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                       + extra + [program] + list(args), input=stdin_bytes, capture_output=True,
                       check=True)
    return int(re.search(rb"Collected : (\d+)", r.stderr).group(1))


def instructions():
    whole = callgrind_total([], typed)
    own = callgrind_total(["--toggle-collect=main"], typed)
    print("instructions of a headless run of 1, 6, 5 (callgrind):")
    print(f"  whole process: {whole / 1000:.1f} K; the program's own, main to its return:"
          f" {own / 1000:.1f} K")
    key = callgrind_total([], b"", ["--worksheet", "100", "--answers", "--seed", "1"])
    print(f"  --worksheet 100 --answers --seed 1: {key / 1e6:.2f} M, {key / whole:.1f} times the run")


def pasted_system_calls():
    pasted = b"1" + b"x" * (1 << 20) + b"\n6\n5\n"
    trace_path = os.path.join(tempfile.gettempdir(), f"whole-run-calls-{os.getpid()}")
    subprocess.run(["setsid", "strace", "-qq", "-f", "-o", trace_path, program], input=pasted,
                   capture_output=True, check=True)
    calls = reads = waits = 0
    with open(trace_path) as trace:
        for line in trace:
            if re.match(r"(\d+\s+)?[a-z_0-9]+\(", line):
                calls += 1
                reads += bool(re.match(r"(\d+\s+)?read\(0,", line))
                waits += bool(re.match(r"(\d+\s+)?p?poll\(", line))
    os.unlink(trace_path)
    print(f"system calls of a headless run with a pasted 1 MiB line: {calls}, of them"
          f" {reads} reads of standard input and {waits} waits for input")


def main():
    if not os.path.exists(program):
        sys.exit(f"build the program first: {program}")
    floor = build_floor()
    c_floor = build_c_floor()
    timing(floor, c_floor)
    inputs_timing()
    sent = terminal_bytes()
    r = subprocess.run(["setsid", program], input=typed, capture_output=True, check=True)
    visible = r.stdout.replace(b"\n", b"")
    moves = sum(len(m.group(0)) for m in CURSOR_MOVE.finditer(sent))
    print("terminal output for 1, 6, 5 (80x25):")
    print(f"  bytes sent to the terminal: {len(sent)}")
    print(f"  visible text (UTF-8, no line ends): {len(visible)}; cursor moves: {moves} bytes")
    print(f"  ratio to the visible text plus cursor moves: {len(sent) / (len(visible) + moves):.2f}")
    if shutil.which("strace"):
        trace_path = os.path.join(tempfile.gettempdir(), f"whole-run-trace-{os.getpid()}")
        terminal_bytes(trace_path)
        sizes = write_calls(trace_path)
        os.unlink(trace_path)
        keys = len(typed)
        print(f"  write() calls: {len(sizes)} for {keys} keys typed"
              f" (largest {max(sizes)} bytes, {sum(sizes)} in all)")
        pasted_system_calls()
    if shutil.which("valgrind"):
        instructions()


if __name__ == "__main__":
    main()
