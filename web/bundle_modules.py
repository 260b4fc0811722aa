"""Writes the page's modules as one classic script:
    bundle_modules.py ENTRY.mjs OUT.js DIR [DIR...]
A page opened from the disk (file://) may run classic scripts but load no
module, so the page ships its modules joined: each module's body in a
function of its own, run in the order a browser runs modules (depth first,
in the order of the imports, each once), its exports returned as an object
and its imports read from the objects of the modules before it. An import
`./name.mjs` is looked up in each DIR in turn (the sources, then the
build's generated modules).

The modules keep to what this join can carry, and anything else fails the
build: imports of named exports only (`import { a, b as c } from
'./m.mjs';`), exports of declarations that never change
(`export function`, `export async function`, `export const`, `export
class`); no `export let`, default, namespace or side-effect imports, no
import cycles, no `import.meta` or `import()`, and no name imported that
its module does not export."""
import os
import re
import sys

IMPORT = re.compile(r"^import\s*\{([^}]*)\}\s*from\s*'\./([\w.-]+\.mjs)';[ \t]*\n", re.MULTILINE)
EXPORT = re.compile(r"^export\s+(?:async\s+function\*?|function\*?|const|class)\s+([A-Za-z_$][\w$]*)", re.MULTILINE)
ANY_IMPORT = re.compile(r"^\s*import\b|\bimport\s*\(|\bimport\.meta\b", re.MULTILINE)
ANY_EXPORT = re.compile(r"^\s*export\b", re.MULTILINE)
COMMENT_LINE = re.compile(r"^[ \t]*//.*\n", re.MULTILINE)
INDENT = re.compile(r"^[ \t]+", re.MULTILINE)

HEAD = """\
// The page's script, written by web/bundle_modules.py from its modules
// (web/page/*.mjs and the build's constants.mjs): each module's body in a
// function of its own, in the order a browser runs the modules. A page from
// the disk runs it as a classic script, where it may load no module.
'use strict';
(() => {
"""
TAIL = "})();\n"


def fail(message):
    sys.stderr.write(f"bundle_modules.py: {message}\n")
    sys.exit(1)


def object_name(module):
    return "$" + re.sub(r"\W", "_", module[: -len(".mjs")])


class Module:
    def __init__(self, name, dirs):
        self.name = name
        for folder in dirs:
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                break
        else:
            fail(f"no module {name} in {', '.join(dirs)}")
        with open(path, encoding="utf-8") as f:
            self.text = f.read()
        self.imports = []  # (module, [(exported, local)])
        for match in IMPORT.finditer(self.text):
            names = []
            for item in filter(None, (part.strip() for part in match.group(1).split(","))):
                pieces = item.split()
                if len(pieces) == 1:
                    names.append((pieces[0], pieces[0]))
                elif len(pieces) == 3 and pieces[1] == "as":
                    names.append((pieces[0], pieces[2]))
                else:
                    fail(f"{name}: cannot join the import of '{item}'")
            self.imports.append((match.group(2), names))
        if ANY_IMPORT.search(IMPORT.sub("", self.text)):
            fail(f"{name}: an import other than of named exports")
        self.exports = EXPORT.findall(self.text)
        if ANY_EXPORT.search(EXPORT.sub("", self.text)):
            fail(f"{name}: an export other than of a function, class or const")

    def body(self, modules):
        """The text with each import read from its module's object, in its
        place, and each export a plain declaration."""
        def read(match):
            imported = match.group(2)
            names = next(n for m, n in self.imports if m == imported)
            for exported, _ in names:
                if exported not in modules[imported].exports:
                    fail(f"{self.name} imports {exported}, which {imported} does not export")
            fields = ", ".join(e if e == l else f"{e}: {l}" for e, l in names)
            return f"const {{ {fields} }} = {object_name(imported)};\n"
        text = IMPORT.sub(read, self.text)
        text = EXPORT.sub(lambda m: m.group(0)[len("export"):].lstrip(), text)
        # The sources keep the comments and the indentation; the page ships
        # without the lines that hold only a comment, and every line without
        # its indentation (the modules hold no string or template that goes
        # on past a line's end).
        return INDENT.sub("", COMMENT_LINE.sub("", text))


def main():
    if len(sys.argv) < 4:
        fail("usage: bundle_modules.py ENTRY.mjs OUT.js DIR [DIR...]")
    entry, out_path, dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    modules = {}
    order = []
    visiting = []

    def visit(name):
        if name in visiting:
            fail("an import cycle: " + " -> ".join(visiting[visiting.index(name):] + [name]))
        if name in modules:
            return
        visiting.append(name)
        module = Module(name, dirs)
        modules[name] = module
        for imported, _ in module.imports:
            visit(imported)
        visiting.pop()
        order.append(module)

    visit(entry)
    parts = [HEAD]
    for module in order:
        parts.append(f"\n// ---- {module.name} ----\n")
        start = "" if module.name == entry else f"const {object_name(module.name)} = "
        parts.append(f"{start}(() => {{\n{module.body(modules).rstrip()}\n")
        if module.name != entry:
            parts.append(f"return {{ {', '.join(module.exports)} }};\n")
        parts.append("})();\n")
    parts.append(TAIL)
    with open(out_path, "w", encoding="utf-8", newline="\n") as out:
        out.write("".join(parts))


main()
