"""Writes the page's first screen into its index.html:
    first_screen_html.py TEMPLATE OUT NODE FIRST_SCREEN.js
FIRST_SCREEN.js (web/first_screen.cpp built for node) prints the rows of
the page's first run at its first key wait, one line of JSON per width.
Each width's rows go where TEMPLATE says @CS_FIRST_SCREEN_<width>@, as the
page's screen holds them (page/screen.mjs): one <div> a row, the cursor's
cell in a span of class "cursor", nothing between the rows."""
import html
import json
import subprocess
import sys

SCREEN_ROWS = 25


def row_markup(text, cursor_col):
    if cursor_col is None:
        return f"<div>{html.escape(text, quote=False)}</div>"
    at = cursor_col - 1
    before, cell, after = (html.escape(part, quote=False) for part in (text[:at], text[at:at + 1], text[at + 1:]))
    return f'<div>{before}<span class="cursor">{cell}</span>{after}</div>'


def screen_markup(screen):
    rows, (cursor_row, cursor_col, visible) = screen["rows"], screen["cursor"]
    width = screen["width"]
    if len(rows) != SCREEN_ROWS or any(len(row) != width for row in rows):
        raise ValueError(f"a screen of {width} columns with rows of other lengths")
    return "".join(row_markup(text, cursor_col if visible and row == cursor_row else None)
                   for row, text in enumerate(rows, start=1))


def main():
    if len(sys.argv) != 5:
        sys.stderr.write("usage: first_screen_html.py TEMPLATE OUT NODE FIRST_SCREEN.js\n")
        sys.exit(1)
    template, out, node, program = sys.argv[1:]
    printed = subprocess.run([node, program], check=True, capture_output=True, text=True, encoding="utf-8").stdout
    screens = [json.loads(line) for line in printed.splitlines() if line.strip()]
    with open(template, encoding="utf-8") as f:
        page = f.read()
    for screen in screens:
        place = f"@CS_FIRST_SCREEN_{screen['width']}@"
        if place not in page:
            sys.stderr.write(f"first_screen_html.py: {template} has no {place}\n")
            sys.exit(1)
        page = page.replace(place, screen_markup(screen))
    if "@CS_FIRST_SCREEN_" in page:
        sys.stderr.write(f"first_screen_html.py: {program} printed no screen for a width {template} names\n")
        sys.exit(1)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


main()
