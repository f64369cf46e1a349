#!/usr/bin/env python3
"""Fails when a program that must stay free of wx links a wx library, or when
the wx program itself shows none (then the check would see nothing)."""
import argparse
import subprocess
import sys


def wx_libraries(program):
    listing = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    return [line.split()[0] for line in listing.splitlines() if line.strip().startswith("libwx_")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--links", nargs="+", default=[], help="programs that must link wx")
    parser.add_argument("--free", nargs="+", default=[], help="programs that must not")
    args = parser.parse_args()
    faults = []
    for program in args.links:
        if not wx_libraries(program):
            faults.append(f"{program} links no wx library")
    for program in args.free:
        found = wx_libraries(program)
        if found:
            faults.append(f"{program} links {', '.join(found)}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
