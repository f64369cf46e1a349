"""Reads every composed message in a folder with Python's email package and
compares it with what the composer was given.

Usage: check_messages.py FOLDER
For each NAME.eml the file NAME.expect holds, one per line, hex-encoded UTF-8:
  subject HEX / from HEX (display name) / text HEX / file NAMEHEX PATHHEX
Prints "ok NAME" or "FAIL NAME: reason" per message.
"""
import email
import email.policy
import pathlib
import sys


def expectations(path):
    subject, sender, text, files = "", "", "", []
    for line in path.read_text().splitlines():
        key, *values = line.split(" ")
        decoded = [bytes.fromhex(v).decode("utf-8") for v in values]
        if key == "subject":
            subject = decoded[0] if decoded else ""
        elif key == "from":
            sender = decoded[0] if decoded else ""
        elif key == "text":
            text = decoded[0] if decoded else ""
        elif key == "file":
            files.append((decoded[0], decoded[1]))
    return subject, sender, text, files


def check(message_path):
    subject, sender, text, files = expectations(message_path.with_suffix(".expect"))
    msg = email.message_from_bytes(message_path.read_bytes(), policy=email.policy.default)
    if msg.get_content_type() != "multipart/mixed":
        return "type " + msg.get_content_type()
    got_subject = msg["subject"]
    if (str(got_subject) if got_subject is not None else "") != subject:
        return "subject %r != %r" % (str(got_subject), subject)
    names = [a.display_name for a in msg["from"].addresses]
    if names != [sender]:
        return "from %r != %r" % (names, sender)
    parts = list(msg.iter_parts())
    if len(parts) != 1 + len(files):
        return "%d parts for %d files" % (len(parts), len(files))
    if parts[0].get_content_type() != "text/plain":
        return "text part " + parts[0].get_content_type()
    if parts[0].get_content() != text:
        return "text %r != %r" % (parts[0].get_content()[:200], text[:200])
    for part, (name, path) in zip(parts[1:], files):
        if part.get_filename() != name:
            return "file name %r != %r" % (part.get_filename(), name)
        if part.get_content() != pathlib.Path(path).read_bytes():
            return "content of " + name
    return None


def main():
    for message_path in sorted(pathlib.Path(sys.argv[1]).glob("*.eml")):
        try:
            problem = check(message_path)
        except Exception as error:  # a reader that breaks is a finding too
            problem = "%s: %s" % (type(error).__name__, error)
        if problem:
            print("FAIL %s: %s" % (message_path.stem, problem))
        else:
            print("ok " + message_path.stem)


main()
