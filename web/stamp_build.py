"""Names the page's files with their build, and writes the service worker
that keeps that build:
    stamp_build.py OUT_DIR SW_TEMPLATE FILE...
The build is a hash of every FILE (the page's shipped files but sw.js):
their names and bytes, the files that name the build (index.html,
manifest.webmanifest) as written, with "@CS_BUILD@" where the build goes.
Those are written into OUT_DIR with the build in its place, so index.html
loads "page.js?v=<build>" and so on; every other FILE is one of OUT_DIR's
already. Then OUT_DIR/sw.js, from SW_TEMPLATE, with the build and the list
of the files as the page asks for them, each with the SHA-256 of its bytes
in OUT_DIR."""
import hashlib
import json
import os
import sys

PLACE = b"@CS_BUILD@"


def main():
    if len(sys.argv) < 4:
        sys.stderr.write("usage: stamp_build.py OUT_DIR SW_TEMPLATE FILE...\n")
        sys.exit(1)
    out_dir, template, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
    contents = {}
    for path in paths:
        with open(path, "rb") as f:
            contents[os.path.basename(path)] = f.read()
    whole = hashlib.sha256()
    for name in sorted(contents):
        data = contents[name]
        whole.update(name.encode() + b"\0" + str(len(data)).encode() + b"\0" + data)
    build = whole.hexdigest()[:16]

    listed = []
    for name in sorted(contents):
        data = contents[name].replace(PLACE, build.encode())
        out = os.path.join(out_dir, name)
        if PLACE in contents[name]:
            with open(out, "wb") as f:
                f.write(data)
        # index.html is asked for by its own name (or the folder's); every
        # other file by its name and build.
        request = name if name == "index.html" else f"{name}?v={build}"
        listed.append([request, hashlib.sha256(data).hexdigest()])

    with open(template, encoding="utf-8") as f:
        worker = f.read()
    if "@CS_BUILD@" not in worker or "@CS_FILES@" not in worker:
        sys.stderr.write(f"stamp_build.py: {template} has no @CS_BUILD@ or @CS_FILES@\n")
        sys.exit(1)
    files = "[\n" + ",\n".join("  " + json.dumps(entry) for entry in listed) + ",\n]"
    worker = worker.replace("@CS_BUILD@", build).replace("@CS_FILES@", files)
    with open(os.path.join(out_dir, "sw.js"), "w", encoding="utf-8", newline="\n") as f:
        f.write(worker)


main()
