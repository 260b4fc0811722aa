"""Writes a WebAssembly module as a script that starts compiling it:
    wasm_script.py MODULE.wasm OUT.js
The bytes are gzip-compressed (with no time stamp, so the same module gives
the same script) and written in base64: by zopfli where it is installed
(scripts/install-web-deps), whose gzip stream is about 7% smaller than
gzip -9's and unpacks the same, else by Python's gzip. When the script runs it unpacks
them with DecompressionStream into WebAssembly.compileStreaming, so the
module compiles on the browser's own threads while the page's other scripts
load and run; `self.tutorWasm` is the promise of the compiled module (null
where the browser lacks what it needs), which the page instantiates."""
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
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compileStreaming !== 'function' ||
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
    // One write of all of it: much faster than a stream of a Blob.
    const gunzip = new DecompressionStream('gzip');
    const writer = gunzip.writable.getWriter();
    writer.write(packed).catch(() => {});
    writer.close().catch(() => {});
    resolve(WebAssembly.compileStreaming(
      new Response(gunzip.readable, { headers: { 'Content-Type': 'application/wasm' } })));
  });
  compiled.catch(() => {});  // the page reports it
  return compiled;
})('"""
END = "');\n"

zopfli = shutil.which("zopfli")
if zopfli:
    packed = subprocess.run([zopfli, "-c", sys.argv[1]], check=True, capture_output=True).stdout
else:
    with open(sys.argv[1], "rb") as module:
        packed = gzip.compress(module.read(), compresslevel=9, mtime=0)
text = base64.b64encode(packed).decode("ascii")
with open(sys.argv[2], "w", encoding="ascii", newline="\n") as out:
    out.write(START + text + END)
