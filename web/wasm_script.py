"""Writes a WebAssembly module as a script that names its bytes in base64:
    wasm_script.py MODULE.wasm OUT.js
The page decodes `self.tutorWasm` and hands the bytes to the module's glue."""
import base64
import sys

with open(sys.argv[1], "rb") as module:
    text = base64.b64encode(module.read()).decode("ascii")
with open(sys.argv[2], "w", encoding="ascii", newline="\n") as out:
    out.write("self.tutorWasm='" + text + "';\n")
