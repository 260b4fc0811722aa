"""Writes a WebAssembly module as a script that names its bytes:
    wasm_script.py MODULE.wasm OUT.js
The bytes are gzip-compressed (with no time stamp, so the same module gives
the same script), then written in base64 as `self.tutorWasm`; the page
decompresses them and hands them to the module's glue."""
import base64
import gzip
import sys

with open(sys.argv[1], "rb") as module:
    packed = gzip.compress(module.read(), compresslevel=9, mtime=0)
text = base64.b64encode(packed).decode("ascii")
with open(sys.argv[2], "w", encoding="ascii", newline="\n") as out:
    out.write("self.tutorWasm='" + text + "';\n")
