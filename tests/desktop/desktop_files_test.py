#!/usr/bin/env python3
"""Pelmo on the desktop: the files `cmake --install` puts in place, or those
of the .deb that CPack makes, unpacked with dpkg-deb. Either tree must hold
the program, a desktop entry that handles mailto: links, the icon in the
hicolor theme and the AppStream metainfo, and pass the desktop's own
validators.

Usage: desktop_files_test.py install|package <build folder>
"""
import configparser
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

APP_ID = "cz.pelmo.Pelmo"
PNG_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def installed_tree(build, folder):
    done = run("cmake", "--install", str(build), "--prefix", str(folder / "usr"))
    if done.returncode != 0:
        sys.exit(f"cmake --install failed:\n{done.stdout}{done.stderr}")
    return folder / "usr", {}


def packaged_tree(build, folder):
    made = run("cpack", "--config", str(build / "CPackConfig.cmake"), "-B", str(folder / "package"))
    debs = list((folder / "package").glob("*.deb"))
    if made.returncode != 0 or len(debs) != 1:
        sys.exit(f"cpack made no single .deb:\n{made.stdout}{made.stderr}")
    root = folder / "root"
    unpacked = run("dpkg-deb", "-x", str(debs[0]), str(root))
    if unpacked.returncode != 0:
        sys.exit(f"dpkg-deb -x failed: {unpacked.stderr}")
    fields = {}
    for name in ("Package", "Depends", "Section"):
        fields[name] = run("dpkg-deb", "-f", str(debs[0]), name).stdout.strip()
    return root / "usr", fields


def png_size(path):
    head = path.read_bytes()[:24]
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_icon(usr, problems):
    theme = usr / "share/icons/hicolor"
    if not (theme / "scalable/apps" / f"{APP_ID}.svg").is_file():
        problems.append("no scalable icon")
    for size in PNG_SIZES:
        png = theme / f"{size}x{size}/apps" / f"{APP_ID}.png"
        if not png.is_file():
            problems.append(f"no {size}x{size} icon")
        elif png_size(png) != (size, size):
            problems.append(f"{png.name} in {size}x{size} is {png_size(png)}")


def check_desktop_entry(usr, problems):
    entry_path = usr / "share/applications" / f"{APP_ID}.desktop"
    if not entry_path.is_file():
        problems.append("no desktop entry")
        return
    validated = run("desktop-file-validate", str(entry_path))
    if validated.returncode != 0 or validated.stdout.strip():
        problems.append(f"desktop-file-validate: {validated.stdout}{validated.stderr}")
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(entry_path, encoding="utf-8")
    entry = parser["Desktop Entry"]
    program = entry.get("Exec", "").split()
    if not program or not (usr / "bin" / program[0]).is_file() or "%u" not in program[1:]:
        problems.append(f"Exec does not hand a URL to the installed program: {entry.get('Exec')}")
    for key, wanted in (("Categories", {"Network", "Email"}), ("MimeType", {"x-scheme-handler/mailto"})):
        if not wanted <= set(filter(None, entry.get(key, "").split(";"))):
            problems.append(f"{key} lacks {wanted}: {entry.get(key)}")
    if entry.get("Icon") != APP_ID:
        problems.append(f"Icon is {entry.get('Icon')}")
    # The program speaks Czech: so do its name and comment.
    if "Odešle e-mail" not in entry.get("Comment", "") or entry.get("Name") != "Pelmo":
        problems.append(f"name or comment not the Czech ones: {entry.get('Name')} / {entry.get('Comment')}")


def check_metainfo(usr, problems):
    path = usr / "share/metainfo" / f"{APP_ID}.metainfo.xml"
    if not path.is_file():
        problems.append("no metainfo")
        return
    validated = run("appstreamcli", "validate", "--no-net", str(path))
    if validated.returncode != 0:
        problems.append(f"appstreamcli validate: {validated.stdout}{validated.stderr}")
    component = ElementTree.parse(path).getroot()
    if component.findtext("id") != APP_ID:
        problems.append(f"metainfo id {component.findtext('id')}")
    if component.findtext("launchable") != f"{APP_ID}.desktop":
        problems.append(f"metainfo launches {component.findtext('launchable')}")
    if component.findtext("provides/binary") != "pelmo":
        problems.append("metainfo names no program")


def check_user_folders(usr, folder, problems):
    """The installed program, run by a user who cannot write its folder,
    keeps its settings and lists in that user's XDG folders."""
    home = folder / "home"
    home.mkdir()
    as_user = {}
    if os.geteuid() == 0:
        os.chown(home, 65534, 65534)
        folder.chmod(0o755)
        as_user = {"user": 65534, "group": 65534, "extra_groups": []}
    before = sorted(p.name for p in (usr / "bin").iterdir())
    environment = {"HOME": str(home), "PATH": "/usr/bin:/bin"}
    ran = run(str(usr / "bin/pelmo"), "--no-window", env=environment, **as_user)
    if "nothing to send" not in ran.stderr + ran.stdout:
        problems.append(f"the installed program did not run: {ran.stdout}{ran.stderr}")
    if not (home / ".config/pelmo/reg").is_dir():
        problems.append("no settings in ~/.config/pelmo/reg")
    if not (home / ".local/share/pelmo/dataPelmo").is_dir():
        problems.append("no data directory in ~/.local/share/pelmo")
    after = sorted(p.name for p in (usr / "bin").iterdir())
    if after != before:
        problems.append(f"the program wrote beside itself: {after}")


def check_window_module(usr, folder, problems):
    """The installed program finds its windows: without a display the windowed
    program gets as far as GTK, which its module brings."""
    environment = {"HOME": str(folder), "PATH": "/usr/bin:/bin"}
    ran = run(str(usr / "bin/pelmo"), env=environment)
    if ran.returncode == 0 or "GTK" not in ran.stderr or "cannot be loaded" in ran.stderr:
        problems.append(f"the installed program did not load its windows: {ran.stdout}{ran.stderr}")


def check_package(fields, problems):
    if fields.get("Package") != "pelmo":
        problems.append(f"package {fields.get('Package')}")
    # dpkg-shlibdeps read these from the program's libraries.
    depends = fields.get("Depends", "")
    for library in ("libc6", "libwxgtk3.2", "libgtk-3-0", "libssl3"):
        if library not in depends:
            problems.append(f"Depends lacks {library}: {depends}")


def main():
    way, build = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
    with tempfile.TemporaryDirectory() as folder:
        make = {"install": installed_tree, "package": packaged_tree}[way]
        usr, fields = make(build, pathlib.Path(folder))
        problems = []
        program = usr / "bin/pelmo"
        if not program.is_file() or not program.stat().st_mode & 0o111:
            problems.append("no program in bin/")
        check_icon(usr, problems)
        check_desktop_entry(usr, problems)
        check_metainfo(usr, problems)
        check_user_folders(usr, pathlib.Path(folder), problems)
        check_window_module(usr, pathlib.Path(folder), problems)
        if way == "package":
            check_package(fields, problems)
    for problem in problems:
        print(problem)
    print(f"{way}: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
