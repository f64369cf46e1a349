# The resources pelmo.exe carries, read back with icoutils' wrestool: the
# program icon first among the icons and in the sizes Windows shows, the
# one manifest (common controls 6, per-monitor DPI awareness, no UTF-8 code
# page) and the version the caption shows.
#   windows_resources_check.py PELMO_EXE VERSION
import re
import subprocess
import sys
import tempfile


def wrestool(*arguments):
    return subprocess.run(["wrestool", *arguments], capture_output=True, check=True).stdout


def main():
    program, version = sys.argv[1], sys.argv[2]
    faults = []
    listing = wrestool("-l", program).decode()
    icons = re.findall(r"--type=14 --name='?([^' ]+)'?", listing)
    if not icons or icons[0] != "APPICON":
        faults.append(f"the first icon is {icons[:1]}, not the program's")
    else:
        with tempfile.NamedTemporaryFile(suffix=".ico") as icon:
            icon.write(wrestool("-x", "--type=14", "--name=APPICON", program))
            icon.flush()
            sizes = set(map(int, re.findall(r"--width=(\d+)", subprocess.run(
                ["icotool", "-l", icon.name], capture_output=True, text=True, check=True).stdout)))
        missing = {16, 24, 32, 48, 256} - sizes
        if missing:
            faults.append(f"the icon lacks the sizes {sorted(missing)}")
    manifests = re.findall(r"--type=24 ", listing)
    if len(manifests) != 1:
        faults.append(f"{len(manifests)} manifests instead of one")
    else:
        manifest = wrestool("-x", "--raw", "--type=24", program).decode()
        for needed in (r'name="Microsoft\.Windows\.Common-Controls" version="6\.0\.0\.0"',
                       r"<dpiAwareness[^>]*>PerMonitorV2", r"<dpiAware[^>]*>true/pm<"):
            if not re.search(needed, manifest):
                faults.append(f"the manifest lacks {needed}")
        if "activeCodePage" in manifest:
            faults.append("the manifest names an active code page")
    # The value follows its name's terminating zero, aligned on four bytes.
    versions = wrestool("-x", "--raw", "--type=16", program)
    value = re.escape("FileVersion\0".encode("utf-16-le")) + b"(\0\0)?" + re.escape((version + "\0").encode("utf-16-le"))
    if not re.search(value, versions):
        faults.append(f"no FileVersion {version}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
