#!/usr/bin/env python3
"""Runs every scripts/gen_*.py into a fresh folder and fails when a checked-in
generated file differs from what its script writes now.

Usage: check_generated_tables.py <source root>

The generators write beside their own folder's parent, so each runs from a
copy of scripts/ inside an empty tree with the source's top folders.
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile


def check(root, generator):
    with tempfile.TemporaryDirectory() as folder:
        tree = pathlib.Path(folder)
        shutil.copytree(root / "scripts", tree / "scripts")
        for top in root.iterdir():
            if top.is_dir() and not top.name.startswith(".") and top.name != "scripts":
                (tree / top.name).mkdir(exist_ok=True)
        subprocess.run([sys.executable, str(tree / "scripts" / generator.name)], cwd=tree, check=True)
        written = [p for p in tree.rglob("*") if p.is_file() and p.relative_to(tree).parts[0] != "scripts"]
        if not written:
            return [f"{generator.name} wrote nothing"]
        problems = []
        for path in written:
            relative = path.relative_to(tree)
            checked_in = root / relative
            if not checked_in.is_file():
                problems.append(f"{generator.name} writes {relative}, which is not checked in")
            elif checked_in.read_bytes() != path.read_bytes():
                problems.append(f"{relative} differs from what {generator.name} writes; run it again")
        return problems


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    generators = sorted((root / "scripts").glob("gen_*.py"))
    problems = []
    for generator in generators:
        problems += check(root, generator)
    for problem in problems:
        print(problem)
    print(f"{len(generators)} generator(s) checked, {len(problems)} problem(s)")
    return 1 if problems or not generators else 0


if __name__ == "__main__":
    sys.exit(main())
