#!/usr/bin/env python3
"""What a whole run costs.

1. Wall time and peak RSS of a headless run (three piped lines to "DONE")
   against a floor: a C++ program that only writes one line and exits.
   Runs alternate; the figures are medians, reported as ratios.
2. The bytes sent to a terminal for the transcript of 1, 6, 5 against the
   transcript's visible text in UTF-8, and the number of write() calls.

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


def build_floor():
    path = os.path.join(build, "bench-floor")
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as src:
        src.write(FLOOR_SOURCE)
    cxx = os.environ.get("CXX", "c++")
    subprocess.run([cxx, "-O2", "-std=c++20", src.name, "-o", path], check=True)
    os.unlink(src.name)
    return path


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


def timing(floor):
    tutor_t, tutor_m, floor_t, floor_m = [], [], [], []
    for _ in range(runs):
        t, m = one_run([program], typed)
        tutor_t.append(t)
        tutor_m.append(m)
        t, m = one_run([floor], b"")
        floor_t.append(t)
        floor_m.append(m)
    med = statistics.median
    print(f"headless whole run, {runs} alternating runs (medians):")
    print(f"  wall time: tutor {med(tutor_t) * 1e3:.3f} ms, floor {med(floor_t) * 1e3:.3f} ms,"
          f" ratio {med(tutor_t) / med(floor_t):.2f}")
    print(f"  peak RSS:  tutor {med(tutor_m)} KiB, floor {med(floor_m)} KiB,"
          f" ratio {med(tutor_m) / med(floor_m):.2f}")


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


def main():
    if not os.path.exists(program):
        sys.exit(f"build the program first: {program}")
    floor = build_floor()
    timing(floor)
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


if __name__ == "__main__":
    main()
