#!/usr/bin/env python3
"""Runs the layering check over small made-up trees: each must pass or fail
as stated, so a check that has gone blind shows up."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parent / "check_include_layers.py"

# (what, {file: text}, should pass)
CASES = [
    ("downward includes", {"lists/a.cpp": '#include "ui/b.h"\n#include "platform/c.h"\n#include <string>\n'}, True),
    ("same folder", {"net/a.cpp": '#include "net/a.h"\n'}, True),
    ("settings uses the menu picker", {"settings/f.cpp": '#include "lists/Form_Menu.h"\n'}, True),
    ("tests include any layer", {"tests/app/t.cpp": '#include "app/FormMail.h"\n#include "gui/x.h"\n'}, True),
    ("wx in gui", {"gui/w.cpp": "#include <wx/wx.h>\n"}, True),
    ("wx in the window smoke tests", {"tests/gui/w.cpp": '#include "wx/frame.h"\n'}, True),
    ("platform reaches up to net", {"platform/a.cpp": '#include "net/block_socket.h"\n'}, False),
    ("ui reaches up to lists", {"ui/a.h": '  #  include "lists/Form_Menu.h"\n'}, False),
    ("delivery reaches up to app", {"delivery/a.cpp": '#include "app/FormMail.h"\n'}, False),
    ("wx below gui", {"app/a.cpp": "#include <wx/string.h>\n"}, False),
    ("wx in a test of another folder", {"tests/lists/a.cpp": "#include <wx/string.h>\n"}, False),
]


def run(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)


def main():
    failures = 0
    for what, files, should_pass in CASES:
        result = run(files)
        passed = result.returncode == 0
        if passed != should_pass:
            failures += 1
            print(f"FAIL {what}: expected {'pass' if should_pass else 'failure'}\n{result.stdout}")
    print(f"{len(CASES) - failures} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
