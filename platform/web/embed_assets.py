#!/usr/bin/env python3
"""Writes the pictures of an edition into a script for its page, base64 under their asset names:
embed_assets.py OUT.js ROOT FILE... (each FILE under ROOT, e.g. ROOT/kesu/form.jpg as "kesu/form.jpg")."""
import base64
import json
import os
import sys

out, root, files = sys.argv[1], sys.argv[2], sys.argv[3:]
assets = {}
for path in sorted(files):
    with open(path, "rb") as f:
        assets[os.path.relpath(path, root).replace(os.sep, "/")] = base64.b64encode(f.read()).decode("ascii")
with open(out, "w", encoding="ascii") as f:
    f.write("Module.kelvaroAssets = " + json.dumps(assets, indent=0) + ";\n")
