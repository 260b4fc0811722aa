"""Writes the page's constants module from the C++ headers:
    page_constants.py OUT.mjs HEADER=NAME,NAME,... [HEADER=NAME,...]...
Each NAME is an `inline constexpr` integer of HEADER, and becomes an
exported const of the module under its camel-case name (key_enter ->
keyEnter), so the page's key codes, flow codes and limits are the C++
values themselves. A name the header does not define, or a value that is no
integer a page's number holds exactly, fails the build."""
import ast
import os
import re
import sys

DEFINITION = r"^\s*inline\s+constexpr\s+[\w:]+\s+{name}\s*=\s*([^;]+);"
# std::uint64_t{1} and KeyCode{8}: the value in the braces.
BRACED = re.compile(r"\b[A-Za-z_][\w:]*\{([^{}]*)\}")


def fail(message):
    sys.stderr.write(f"page_constants.py: {message}\n")
    sys.exit(1)


def evaluate(node, where):
    """An integer expression of literals, + - * and <<."""
    if isinstance(node, ast.Expression):
        return evaluate(node.body, where)
    if isinstance(node, ast.Constant) and isinstance(node.value, int):
        return node.value
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
        return -evaluate(node.operand, where)
    if isinstance(node, ast.BinOp):
        ops = {ast.Add: lambda x, y: x + y, ast.Sub: lambda x, y: x - y,
               ast.Mult: lambda x, y: x * y, ast.LShift: lambda x, y: x << y}
        for kind, op in ops.items():
            if isinstance(node.op, kind):
                return op(evaluate(node.left, where), evaluate(node.right, where))
    fail(f"{where}: not an integer expression of literals")


def value_of(text, name, header):
    match = re.search(DEFINITION.format(name=re.escape(name)), text, re.MULTILINE)
    if not match:
        fail(f"{header} defines no inline constexpr {name}")
    expression = BRACED.sub(r"(\1)", match.group(1).strip())
    # C++ integer literals: 0x4B00, 13, 1u, 1ull.
    expression = re.sub(r"\b(0[xX][0-9A-Fa-f]+|\d+)[uUlL]*\b", r"\1", expression)
    try:
        tree = ast.parse(expression, mode="eval")
    except SyntaxError:
        fail(f"{header}: {name} = {match.group(1).strip()} is not an integer expression")
    value = evaluate(tree, f"{header}: {name}")
    if abs(value) > 2 ** 53:
        fail(f"{header}: {name} = {value} is past the integers a page's number holds exactly")
    return value


def camel(name):
    first, *rest = name.split("_")
    return first + "".join(part.capitalize() for part in rest)


def main():
    if len(sys.argv) < 3:
        fail("usage: page_constants.py OUT.mjs HEADER=NAME,NAME,...")
    out_path = sys.argv[1]
    lines = ["// The C++ constants the page uses, written by web/page_constants.py from",
             "// the headers at build time.", ""]
    for argument in sys.argv[2:]:
        header, _, names = argument.partition("=")
        with open(header, encoding="utf-8") as f:
            text = f.read()
        shown = os.path.relpath(header, os.path.join(os.path.dirname(__file__), ".."))
        for name in filter(None, names.split(",")):
            lines.append(f"export const {camel(name)} = {value_of(text, name, shown)};  // {shown}: {name}")
    with open(out_path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


main()
