#!/usr/bin/env python3
"""Runs the shell examples of the README, the files under doc/ and the
manual page, and compares what each prints and its exit status with what
the text shows.

How an example is marked:

- Markdown: a block fenced with ```sh. Each line that starts with "$ " is
  a command; the lines after it, up to the next command or the end of the
  block, are what it prints (standard output and standard error, in the
  order written). A line holding only "..." stands for any number of
  lines. The command's exit status is 0 unless the command ends with a
  shell comment "# status N". A ```sh block without a command is an
  error, so no example is left out by mistake; commands that cannot run
  in a test (they build, install or need a terminal) are shown in
  indented blocks instead.
- The manual page: an .EX/.EE block whose first line starts with "$ ",
  with the same rules, read after the roff escapes are undone.

Each file's examples run in order, in one scratch folder, so that one
example may look at a file an earlier one wrote. There, build/complete-square
is the program given with --program, and so is complete-square on the
PATH (the manual page's examples call it as installed). Each command runs
under sh in a session of its own, with no controlling terminal, so the
program runs headless, and with standard input empty.

  run_examples.py --program PATH [--update] FILE...

--update rewrites each example whose output or status differs with what
it printed (keeping the "..." of a shortened output where the lines
around it are still found) and its status.
"""

import argparse
import difflib
import os
import re
import subprocess
import sys
import tempfile

STATUS = re.compile(r"\s+# status (\d+)$")
ELLIPSIS = "..."

# The roff escapes the manual page's examples use, and their characters.
ROFF = [("\\(aq", "'"), ("\\(rs", "\\"), ("\\(S2", "²"), ("\\(di", "÷"),
        ("\\(sr", "√"), ("\\(+-", "±"), ("\\(mu", "×"), ("\\-", "-"),
        ("\\&", ""), ("\\e", "\\")]


def from_roff(line):
    out, i = [], 0
    while i < len(line):
        for escape, char in ROFF:
            if line.startswith(escape, i):
                out.append(char)
                i += len(escape)
                break
        else:
            out.append(line[i])
            i += 1
    return "".join(out)


def to_roff(line):
    chars = {char: escape for escape, char in ROFF if char}
    chars["\\"] = "\\e"
    text = "".join(chars.get(char, char) for char in line)
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


class Example:
    """One command, the lines it is shown to print and its status; first
    and end are the indexes of its output lines in the file."""

    def __init__(self, command, status, first):
        self.command, self.status = command, status
        self.expected, self.first, self.end = [], first, first


def parse_block(lines, first, unescape, where):
    """The examples of one block: lines[first:] up to its end."""
    examples = []
    for i, raw in enumerate(lines, start=first):
        line = unescape(raw)
        if line.startswith("$ "):
            command = line[2:]
            status = 0
            match = STATUS.search(command)
            if match:
                status = int(match.group(1))
            examples.append(Example(command, status, i + 1))
        elif not examples:
            sys.exit(f"{where}:{i + 1}: an example block must start with a '$ ' command")
        else:
            examples[-1].expected.append(line)
            examples[-1].end = i + 1
    return examples


def markdown_examples(lines, path):
    examples, i = [], 0
    while i < len(lines):
        if lines[i].rstrip() == "```sh":
            end = i + 1
            while end < len(lines) and lines[end].rstrip() != "```":
                end += 1
            if end == len(lines):
                sys.exit(f"{path}:{i + 1}: the ```sh block is not closed")
            examples += parse_block(lines[i + 1:end], i + 1, lambda s: s, path)
            i = end
        i += 1
    return examples


def manual_examples(lines, path):
    examples, i = [], 0
    while i < len(lines):
        if lines[i].rstrip() == ".EX":
            end = i + 1
            while end < len(lines) and lines[end].rstrip() != ".EE":
                end += 1
            if end > i + 1 and from_roff(lines[i + 1]).startswith("$ "):
                examples += parse_block(lines[i + 1:end], i + 1, from_roff, path)
            i = end
        i += 1
    return examples


def segments(expected):
    """The shown output cut at its "..." lines."""
    parts = [[]]
    for line in expected:
        if line == ELLIPSIS:
            parts.append([])
        else:
            parts[-1].append(line)
    return parts


def find(actual, part, start):
    for at in range(start, len(actual) - len(part) + 1):
        if actual[at:at + len(part)] == part:
            return at
    return -1


def matches(expected, actual):
    parts = segments(expected)
    if len(parts) == 1:
        return expected == actual
    head, tail = parts[0], parts[-1]
    if actual[:len(head)] != head or len(actual) < len(head) + len(tail):
        return False
    if tail and actual[len(actual) - len(tail):] != tail:
        return False
    at = len(head)
    for part in parts[1:-1]:
        found = find(actual[:len(actual) - len(tail)], part, at)
        if found < 0:
            return False
        at = found + len(part)
    return True


def updated(expected, actual):
    """What the example should show: the whole output, or, where it was
    shortened, the same number of lines at its head and tail and each
    middle part that is still found, with "..." between them."""
    parts = segments(expected)
    if len(parts) == 1:
        return list(actual)
    head, tail = parts[0], parts[-1]
    out = actual[:len(head)]
    body_end = max(len(head), len(actual) - len(tail))
    at = len(head)
    for part in parts[1:-1]:
        found = find(actual[:body_end], part[:1], at) if part else -1
        if found >= 0:
            out += [ELLIPSIS] + actual[found:found + len(part)]
            at = found + len(part)
    out += [ELLIPSIS] + actual[body_end:]
    return out


def run(example, folder, env):
    try:
        done = subprocess.run(["sh", "-c", example.command], cwd=folder, env=env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, start_new_session=True,
                              timeout=120)
    except subprocess.TimeoutExpired:
        return None, ["(timed out after 120 s)"]
    text = done.stdout.decode("utf-8", errors="replace")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return done.returncode, lines


def check_file(path, program, update):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    manual = path.endswith(".1")
    examples = (manual_examples if manual else markdown_examples)(lines, path)
    if not examples:
        print(f"{path}: no examples")
        return True
    ok, edits = True, []
    with tempfile.TemporaryDirectory(prefix="doc-examples-") as folder:
        for sub in ("build", "bin"):
            os.mkdir(os.path.join(folder, sub))
            os.symlink(program, os.path.join(folder, sub, "complete-square"))
        env = dict(os.environ, PATH=os.path.join(folder, "bin") + os.pathsep + os.environ["PATH"])
        for example in examples:
            # Each example's practice keeps its learners in a folder of its
            # own, never in the home of the one who runs the tests.
            state = tempfile.mkdtemp(prefix="state-", dir=folder)
            status, actual = run(example, folder, dict(env, XDG_STATE_HOME=state))
            if status == example.status and matches(example.expected, actual):
                continue
            if update:
                shown = updated(example.expected, actual)
                if manual:
                    shown = [to_roff(line) for line in shown]
                edits.append((example, shown, status))
                continue
            ok = False
            print(f"{path}:{example.first}: $ {example.command}")
            if status != example.status:
                print(f"  exit status {status}, shown as {example.status}")
            if not matches(example.expected, actual):
                diff = difflib.unified_diff(example.expected, actual, "shown", "printed",
                                            lineterm="", n=2)
                print("\n".join("  " + line for line in diff))
    for example, shown, status in reversed(edits):
        lines[example.first:example.end] = shown
        if status != example.status:
            command_line = lines[example.first - 1]
            command_line = STATUS.sub("", command_line)
            if status:
                command_line += f"   # status {status}"
            lines[example.first - 1] = command_line
    if edits:
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        print(f"{path}: {len(edits)} of {len(examples)} examples updated")
    elif ok:
        print(f"{path}: {len(examples)} examples, as shown")
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the built complete-square")
    parser.add_argument("--update", action="store_true",
                        help="rewrite the shown outputs and statuses from the real ones")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    results = [check_file(path, program, args.update) for path in args.files]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
