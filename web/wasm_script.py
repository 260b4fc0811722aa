"""Writes a WebAssembly module as a script that starts compiling it:
    wasm_script.py MODULE.wasm OUT.js
The bytes are gzip-compressed (with no time stamp, so the same module gives
the same script) and written in base64: by zopfli where it is installed
(scripts/install-web-deps), whose gzip stream is about 7% smaller than
gzip -9's and unpacks the same, else by Python's gzip (and a line says
so). When the script runs it unpacks them with DecompressionStream and
compiles them; `self.tutorWasm` is the promise of the compiled module
(null where the browser lacks what it needs), which the page instantiates."""
import base64
import gzip
import shutil
import subprocess
import sys

START = """\
// The tutor's WebAssembly module (written by web/wasm_script.py from the
// build's tutor.wasm): its gzip form in base64, compiled as soon as this
// script runs. A page from the disk loads it as a script, where it may not
// fetch a .wasm file.
self.tutorWasm = (function (text) {
  'use strict';
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.Module !== 'function' ||
      typeof DecompressionStream !== 'function') return null;
  const compiled = new Promise((resolve) => {
    let packed;
    if (typeof Uint8Array.fromBase64 === 'function') {
      packed = Uint8Array.fromBase64(text);
    } else {
      const bytes = atob(text);
      packed = new Uint8Array(bytes.length);
      for (let i = 0; i < bytes.length; i++) packed[i] = bytes.charCodeAt(i);
    }
    // One write of all of it: much faster than a stream of a Blob. The
    // unpacked bytes are read in this script's promise callbacks, which run
    // before the page's next task, and compiled at once (about a
    // millisecond: the browser compiles each function when first called),
    // so the module is ready when the page's script runs.
    const gunzip = new DecompressionStream('gzip');
    const writer = gunzip.writable.getWriter();
    writer.write(packed).catch(() => {});
    writer.close().catch(() => {});
    const reader = gunzip.readable.getReader();
    const parts = [];
    let length = 0;
    const read = () => reader.read().then(({ done, value }) => {
      if (!done) {
        parts.push(value);
        length += value.length;
        return read();
      }
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      try {
        return new WebAssembly.Module(bytes);
      } catch (error) {
        // A browser that compiles no module this size on the page's thread
        // compiles it on its own; a module that does not compile fails
        // there too.
        if (error instanceof WebAssembly.CompileError) throw error;
        return WebAssembly.compile(bytes);
      }
    });
    resolve(read());
  });
  compiled.catch(() => {});  // the page reports it
  return compiled;
})('"""
END = "');\n"

zopfli = shutil.which("zopfli")
if zopfli:
    packed = subprocess.run([zopfli, "-c", sys.argv[1]], check=True, capture_output=True).stdout
else:
    sys.stderr.write(f"wasm_script: zopfli is missing (scripts/install-web-deps): {sys.argv[2]} is packed by "
                     "Python's gzip, about 7% larger\n")
    with open(sys.argv[1], "rb") as module:
        packed = gzip.compress(module.read(), compresslevel=9, mtime=0)
text = base64.b64encode(packed).decode("ascii")
with open(sys.argv[2], "w", encoding="ascii", newline="\n") as out:
    out.write(START + text + END)
