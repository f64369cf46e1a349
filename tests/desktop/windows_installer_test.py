#!/usr/bin/env python3
"""Pelmo for Windows as a user gets it: pelmo-setup.exe and the portable zip,
under wine in a prefix of this test's own.

The installer installs silently into Program Files with a Start-menu entry
and an Add/Remove Programs entry; the mailto: registration and the Simple
MAPI mark are there exactly when ticked on the command line; the silent
uninstaller removes the program, the entry and every key, and gives the MAPI
mark back as it found it. The installed program keeps its settings under
%APPDATA%\\Pelmo: written there, they send a job to an aiosmtpd on this
side. The portable copy keeps them beside itself. The zip holds the program,
its readme and the licences.

Usage: windows_installer_test.py <pelmo-setup.exe> <portable zip> <version>
"""
import email
import email.policy
import os
import pathlib
import subprocess
import sys
import tempfile
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
SERVER = HERE.parent / "support" / "aiosmtpd_server.py"

PROGRAM_FOLDER = r"C:\Program Files\Pelmo"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmo"
CAPABILITIES_KEY = r"HKLM\Software\Pelmo\Capabilities"
PROGID_KEY = r"HKLM\Software\Classes\Pelmo.mailto"
REGISTERED_KEY = r"HKLM\Software\RegisteredApplications"
MAPI_KEY = r"HKLM\Software\Microsoft\Windows Messaging Subsystem"
DESCRIPTION = "Odešle e-mail s přílohami jednomu příjemci nebo celé skupině adres"
LICENCES = ["GCC.txt", "MinGW-w64.txt", "OpenSSL.txt", "wxWidgets.txt", "zlib.txt"]
INSTALLED_FILES = ["pelmo.exe", "README.txt", "installed.txt", "uninstall.exe"] + [
    "licence/" + name for name in LICENCES]
PORTABLE_FILES = sorted(["Pelmo/pelmo.exe", "Pelmo/README.txt"] + [
    "Pelmo/licence/" + name for name in LICENCES])


class Failure(Exception):
    pass


def check(condition, text):
    if not condition:
        raise Failure(text)


class Wine:
    """A wine prefix made fresh, with its own server. Output goes through
    files: wine's background programs would hold a pipe open."""

    def __init__(self, folder):
        self.folder = folder
        self.prefix = folder / "prefix"
        self.env = dict(os.environ, WINEPREFIX=str(self.prefix), WINEDEBUG="-all", WINEARCH="win64",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
                        LANG="cs_CZ.UTF-8", LC_ALL="cs_CZ.UTF-8")
        self.env.pop("DISPLAY", None)
        self.run("wineboot", "-i", timeout=300)
        self.run("reg", "add", r"HKCU\Software\Wine\WineDbg", "/v", "ShowCrashDialog",
                 "/t", "REG_DWORD", "/d", "0", "/f")
        self.appdata = self.linux_path(self.run("cmd", "/c", "echo %APPDATA%").output.strip())

    def server(self, *options, timeout=60):
        subprocess.run(["wineserver", *options], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout)

    def stop(self):
        self.server("-k")

    def wait_for_every_program(self):
        """Until every program of the prefix has ended: the server is not
        kept (no -p), so it goes with the last of them."""
        self.server("-w", timeout=300)

    def run(self, *command, timeout=120, encoding="cp1250"):
        with tempfile.TemporaryFile(dir=self.folder) as out:
            done = subprocess.run(["wine", *command], env=self.env, stdin=subprocess.DEVNULL,
                                  stdout=out, stderr=subprocess.STDOUT, timeout=timeout)
            out.seek(0)
            done.output = out.read().decode(encoding, "replace").replace("\r\n", "\n")
        return done

    def linux_path(self, windows_path):
        return pathlib.Path(self.run("winepath", "-u", windows_path).output.strip())

    def drive_c(self, windows_path):
        assert windows_path.startswith("C:\\")
        return self.prefix / "drive_c" / windows_path[3:].replace("\\", "/")

    def value(self, key, name):
        """The value's text, or None when the key or the value is missing."""
        # reg writes in the OEM code page of a Czech Windows.
        done = self.run("reg", "query", key, *(["/ve"] if name == "" else ["/v", name]), encoding="cp852")
        if done.returncode != 0:
            return None
        for line in done.output.splitlines():
            parts = line.strip().split("    ")
            if len(parts) >= 2 and parts[1].startswith("REG_"):
                return parts[2] if len(parts) > 2 else ""
        return None

    def key_exists(self, key):
        return self.run("reg", "query", key).returncode == 0

    def set_value(self, key, name, text):
        if text is None:
            self.run("reg", "delete", key, "/v", name, "/f")
        else:
            check(self.run("reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", text, "/f").returncode == 0,
                  f"cannot set {key}\\{name}")


def start_menu_entry(wine):
    return wine.drive_c(r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Pelmo.lnk")


def install(wine, setup, *switches):
    done = wine.run(str(setup), "/S", *switches)
    check(done.returncode == 0, f"the installer with {switches} ended with {done.returncode}: {done.output}")


def uninstall(wine, *switches):
    done = wine.run(PROGRAM_FOLDER + r"\uninstall.exe", "/S", *switches)
    check(done.returncode == 0, f"the uninstaller ended with {done.returncode}: {done.output}")
    # The uninstaller goes on from a copy of itself in the temporary folder.
    wine.wait_for_every_program()


def expected_registrations(mailto):
    program = PROGRAM_FOLDER + r"\pelmo.exe"
    values = {
        (PROGID_KEY, ""): "Odkaz mailto: v Pelmu",
        (PROGID_KEY + r"\DefaultIcon", ""): program + ",0",
        (PROGID_KEY + r"\shell\open\command", ""): f'"{program}" "%1"',
        (CAPABILITIES_KEY, "ApplicationName"): "Pelmo",
        (CAPABILITIES_KEY, "ApplicationDescription"): DESCRIPTION,
        (CAPABILITIES_KEY, "ApplicationIcon"): program + ",0",
        (CAPABILITIES_KEY + r"\URLAssociations", "mailto"): "Pelmo.mailto",
        (REGISTERED_KEY, "Pelmo"): r"Software\Pelmo\Capabilities",
    }
    return {place: (text if mailto else None) for place, text in values.items()}


def check_installed(wine, version, mailto, mapi, mapi_before):
    folder = wine.drive_c(PROGRAM_FOLDER)
    for name in INSTALLED_FILES:
        check((folder / name).is_file(), f"not installed: {name}")
    link = start_menu_entry(wine)
    check(link.is_file(), "no Start-menu entry")
    data = link.read_bytes()
    target = (PROGRAM_FOLDER + r"\pelmo.exe").encode("utf-16-le")
    check(target in data or target.decode("utf-16-le").encode("cp1250") in data,
          "the Start-menu entry does not start the program")
    check(DESCRIPTION.encode("utf-16-le") in data, "the Start-menu entry lacks its Czech description")
    entry = {
        "DisplayName": "Pelmo",
        "DisplayVersion": version,
        "InstallLocation": PROGRAM_FOLDER,
        "UninstallString": f'"{PROGRAM_FOLDER}\\uninstall.exe"',
        "QuietUninstallString": f'"{PROGRAM_FOLDER}\\uninstall.exe" /S',
        "DisplayIcon": PROGRAM_FOLDER + r"\pelmo.exe,0",
    }
    for name, text in entry.items():
        check(wine.value(UNINSTALL_KEY, name) == text, f"Add/Remove Programs {name}: {wine.value(UNINSTALL_KEY, name)!r}")
    for (key, name), text in expected_registrations(mailto).items():
        got = wine.value(key, name)
        check(got == text, f"{key} {name or '(default)'}: {got!r}, expected {text!r}")
    check(wine.key_exists(CAPABILITIES_KEY) == mailto, "the capabilities key")
    got = wine.value(MAPI_KEY, "MAPI")
    check(got == ("1" if mapi else mapi_before), f"MAPI mark {got!r} (before: {mapi_before!r}, ticked: {mapi})")


def check_uninstalled(wine, mapi_before):
    check(not wine.drive_c(PROGRAM_FOLDER).exists(), "the program folder stayed")
    check(not start_menu_entry(wine).exists(), "the Start-menu entry stayed")
    for key in (UNINSTALL_KEY, CAPABILITIES_KEY, r"HKLM\Software\Pelmo", PROGID_KEY):
        check(not wine.key_exists(key), f"stayed: {key}")
    check(wine.value(REGISTERED_KEY, "Pelmo") is None, "stayed: RegisteredApplications\\Pelmo")
    got = wine.value(MAPI_KEY, "MAPI")
    check(got == mapi_before, f"MAPI mark {got!r} after the uninstaller, {mapi_before!r} before")


# What is ticked on the installer's command line, and the MAPI mark the
# machine had before (None: no such value).
REGISTRATION_CASES = [
    ([], None),
    (["/MAILTO"], "0"),
    (["/MAPI"], None),
    (["/MAPI"], "0"),
    (["/MAILTO", "/MAPI"], "1"),
]


def check_registrations(wine, setup, version):
    for switches, mapi_before in REGISTRATION_CASES:
        wine.set_value(MAPI_KEY, "MAPI", mapi_before)
        install(wine, setup, *switches)
        check_installed(wine, version, "/MAILTO" in switches, "/MAPI" in switches, mapi_before)
        uninstall(wine)
        check_uninstalled(wine, mapi_before)
    # Installed again without them, the components ticked before go.
    wine.set_value(MAPI_KEY, "MAPI", "0")
    install(wine, setup, "/MAILTO", "/MAPI")
    install(wine, setup)
    check_installed(wine, version, False, False, "0")
    uninstall(wine)
    check_uninstalled(wine, "0")


class SmtpServer:
    def __init__(self, folder):
        self.messages = folder / "messages"
        self.messages.mkdir(parents=True)
        self.log = open(folder / "server.log", "w")
        self.process = subprocess.Popen(["/usr/bin/python3", str(SERVER), "--folder", str(self.messages)],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=self.log,
                                        text=True)
        word, _, port = self.process.stdout.readline().partition(" ")
        check(word == "PORT", "the SMTP server did not start")
        self.port = int(port)

    def received(self):
        return sorted(path for path in self.messages.iterdir() if not path.name.startswith("."))

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.log.close()


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def settings_file(home):
    files = list((home / "reg").glob("*.Main"))
    check(len(files) == 1, f"no settings file of its own in {home}: {files}")
    return files[0]


def send_a_job(wine, program, home, server, folder):
    """The program, started once, makes its settings file in home; written
    there, the settings send a one-recipient PDF job to the server."""
    wine.run(program, "--no-window")
    lines = ["SMTPhost=127.0.0.1", f"SMTPport={server.port}", "SMTPemail=uctarna@example.cz",
             "SMTPname=Účtárna", "HowSend=0", "PingHost=127.0.0.1"]
    with open(settings_file(home), "ab") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("cp1250"))
    folder.mkdir()
    (folder / "faktura.pdf").write_bytes(b"%PDF-1.4\n%%EOF\n")
    job = ["PATH=" + windows_path(folder) + "\\", "PREDMET=Faktura za prosinec",
           "ZPRAVA1=Dobrý den, posíláme fakturu.", "{jana.novakova@example.cz}faktura.pdf"]
    (folder / "job.txt").write_bytes("".join(line + "\r\n" for line in job).encode("cp1250"))
    before = len(server.received())
    done = wine.run(program, "--no-window", "--yes", windows_path(folder / "job.txt"), "<pdftomail>")
    check(done.returncode == 0, f"the job ended with {done.returncode}: {done.output}")
    received = server.received()
    check(len(received) == before + 1, f"{len(received) - before} messages arrived, not one")
    check((received[-1] / "rcpts").read_text().split() == ["jana.novakova@example.cz"], "the recipient")
    with open(received[-1] / "data", "rb") as data:
        message = email.message_from_binary_file(data, policy=email.policy.default)
    check(message["Subject"] == "Faktura za prosinec", f"subject {message['Subject']!r}")
    names = [part.get_filename() for part in message.iter_attachments()]
    check(names == ["faktura.pdf"], f"attachments {names}")


def check_installed_program(wine, setup, work):
    """Installed, the program finds its settings under %APPDATA%\\Pelmo and
    writes nothing beside itself; the uninstaller leaves them unless asked."""
    server = SmtpServer(work / "server")
    try:
        mapi_before = wine.value(MAPI_KEY, "MAPI")
        install(wine, setup)
        home = wine.appdata / "Pelmo"
        send_a_job(wine, PROGRAM_FOLDER + r"\pelmo.exe", home, server, work / "installed-job")
        left = sorted(str(p.relative_to(wine.drive_c(PROGRAM_FOLDER)))
                      for p in wine.drive_c(PROGRAM_FOLDER).rglob("*"))
        check(left == sorted(INSTALLED_FILES + ["licence"]), f"written beside the installed program: {left}")
        uninstall(wine)
        check_uninstalled(wine, mapi_before)
        check(settings_file(home).is_file(), "the uninstaller took the settings unasked")
        install(wine, setup)
        uninstall(wine, "/REMOVESETTINGS")
        check(not home.exists(), "the settings stayed though the uninstaller was asked to remove them")
    finally:
        server.stop()


def check_zip(zip_path, setup_program, version):
    with zipfile.ZipFile(zip_path) as archive:
        names = sorted(name for name in archive.namelist() if not name.endswith("/"))
        check(names == PORTABLE_FILES, f"the zip holds {names}")
        program = archive.read("Pelmo/pelmo.exe")
        check(program == setup_program, "the zip's program is not the installed one")
        check(version.encode("utf-16-le") in program, "the program carries no version")
        readme = archive.read("Pelmo/README.txt")
        check(readme.startswith(b"\xef\xbb\xbf"), "the readme has no UTF-8 mark")
        text = readme[3:].decode("utf-8")
        check("\n" not in text.replace("\r\n", ""), "the readme's lines do not end with CR LF")
        check("Přenosná verze" in text and "%APPDATA%\\Pelmo" in text, "the readme's text")
        for name in LICENCES:
            licence = archive.read("Pelmo/licence/" + name)
            check(len(licence) > 500 and b"\n" not in licence.replace(b"\r\n", b""), f"licence {name}")


def check_portable(wine, zip_path, work):
    """Unpacked, the program keeps its settings beside itself."""
    folder = work / "portable"
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(folder)
    server = SmtpServer(work / "portable-server")
    try:
        send_a_job(wine, windows_path(folder / "Pelmo" / "pelmo.exe"), folder / "Pelmo", server,
                   work / "portable-job")
    finally:
        server.stop()
    check(not (wine.appdata / "Pelmo").exists(), "the portable program wrote to %APPDATA%\\Pelmo")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    setup, zip_path, version = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    with tempfile.TemporaryDirectory(prefix="pelmo-installer-") as temp:
        work = pathlib.Path(temp)
        wine = Wine(work)
        try:
            check_registrations(wine, setup, version)
            install(wine, setup)
            installed_program = wine.drive_c(PROGRAM_FOLDER + r"\pelmo.exe").read_bytes()
            uninstall(wine)
            check_zip(zip_path, installed_program, version)
            check_installed_program(wine, setup, work)
            check_portable(wine, zip_path, work)
        except Failure as failure:
            sys.exit(f"FAILED: {failure}")
        finally:
            wine.stop()
    print("the installer, the installed program, the uninstaller and the zip are as they should be")


if __name__ == "__main__":
    main()
