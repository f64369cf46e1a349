#!/usr/bin/env python3
"""Fails when a source file includes from a layer above its own, or when
anything but the windows (gui/ and their tests) includes wxWidgets.

Usage: check_include_layers.py <source root>

The layers, lowest first; a folder may include from itself and from any
folder before it. tests/ and bench/ may include every layer.
"""
import pathlib
import re
import sys

LAYERS = ["platform", "net", "mime", "ui", "lists", "settings", "delivery", "app", "gui"]
EVERYTHING = ["tests", "bench"]
WX_ALLOWED = [("gui",), ("tests", "gui"), ("bench", "gui")]
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def source_files(root):
    for top in sorted(LAYERS + EVERYTHING):
        folder = root / top
        if not folder.is_dir():
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path


def may_include(own_top, target_top):
    if own_top in EVERYTHING:
        return True
    return LAYERS.index(target_top) <= LAYERS.index(own_top)


def wx_allowed(relative_parts):
    return any(tuple(relative_parts[: len(prefix)]) == prefix for prefix in WX_ALLOWED)


def problems(root):
    found = []
    for path in source_files(root):
        parts = path.relative_to(root).parts
        own_top = parts[0]
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(2)
            where = f"{path.relative_to(root)}:{number}"
            if target.startswith("wx/") and not wx_allowed(parts):
                found.append(f"{where}: wxWidgets outside the windows: {target}")
                continue
            target_top = target.split("/")[0]
            if match.group(1) == '"' and target_top in LAYERS and not may_include(own_top, target_top):
                found.append(f"{where}: {own_top}/ reaches up to {target}")
    return found


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    found = problems(root)
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} include(s) against the layering")
        return 1
    print("includes follow the layering")
    return 0


if __name__ == "__main__":
    sys.exit(main())
