#!/usr/bin/env python3
"""Packs the game's assets into the page's data files, in the order of data_order.txt.

    pack_data.py ORDER_FILE OUT_DIR ASSET_DIR [EXTRA_FILE@/assets/NAME ...]

Writes OUT_DIR/<pack>.data (the files back to back) and OUT_DIR/data.json:
{"packs": [{"name", "file", "size", "files": [[path, start, end], ...]}, ...]},
the page's table of where each file of /assets lies.
"""
import fnmatch
import json
import os
import sys


def read_order(path):
    packs = []
    with open(path, encoding="utf-8") as order:
        for line in order:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                packs.append((line[1:-1], []))
            elif not packs:
                sys.exit(f"pack_data: {path}: the pattern {line!r} comes before any [pack] line")
            else:
                packs[-1][1].append(line)
    return packs


def pack_of(name, packs):
    for pack, patterns in packs:
        if name in patterns:
            return pack
    for pack, patterns in packs:
        if any(fnmatch.fnmatchcase(name, p) for p in patterns):
            return pack
    return None


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    order_file, out_dir, asset_dir, extras = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    packs = read_order(order_file)
    sources = {}  # name under /assets -> file on disk
    for root, _, files in os.walk(asset_dir):
        for file in files:
            full = os.path.join(root, file)
            sources[os.path.relpath(full, asset_dir).replace(os.sep, "/")] = full
    for extra in extras:
        source, _, target = extra.partition("@/assets/")
        sources[target] = source
    contents = {pack: [] for pack, _ in packs}
    for name in sorted(sources):
        pack = pack_of(name, packs)
        if pack is None:
            sys.exit(f"pack_data: {name} is in no pack of {order_file}")
        contents[pack].append(name)
    os.makedirs(out_dir, exist_ok=True)
    table = []
    for pack, _ in packs:
        file = f"{pack}.data"
        offset, entries = 0, []
        with open(os.path.join(out_dir, file), "wb") as out:
            for name in contents[pack]:
                with open(sources[name], "rb") as source:
                    data = source.read()
                out.write(data)
                entries.append(["/assets/" + name, offset, offset + len(data)])
                offset += len(data)
        table.append({"name": pack, "file": file, "size": offset, "files": entries})
    with open(os.path.join(out_dir, "data.json"), "w", encoding="utf-8") as out:
        json.dump({"packs": table}, out, separators=(",", ":"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
