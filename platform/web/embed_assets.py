#!/usr/bin/env python3
"""Writes the page of an edition: the page template with the pictures put in, each as base64
in a block that no script engine parses, under its asset name:
embed_assets.py OUT.html TEMPLATE.html ROOT FILE... (each FILE under ROOT, e.g. ROOT/kesu/form.jpg
as "kesu/form.jpg"). The template's "<!-- pictures -->" marks where they go."""
import base64
import os
import sys

out, template, root, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
blocks = []
for path in sorted(files):
    name = os.path.relpath(path, root).replace(os.sep, "/")
    with open(path, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    blocks.append(f'<script type="application/octet-stream" data-asset="{name}">{data}</script>')
with open(template, encoding="utf-8") as f:
    page = f.read()
if "<!-- pictures -->" not in page:
    sys.exit(f"{template}: no <!-- pictures --> to put the pictures at")
with open(out, "w", encoding="utf-8") as f:
    f.write(page.replace("<!-- pictures -->", "\n".join(blocks)))
