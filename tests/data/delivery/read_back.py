#!/usr/bin/python3
"""Reads one mail message with Python's email package and prints what a
mail reader would show, one item a line, texts as UTF-8 hex behind an "x" (so that no item is empty):

  TYPE <content type of the message>
  FROM <hex>  TO <hex>  SUBJECT <hex>  BCC <hex, when present>
  SENDER <hex of the display name> <hex of the address>, for each From address
  TEXT <hex of the decoded text part>
  FILE <hex of the file name> <hex of the decoded bytes>
"""
import email
import email.policy
import sys

with open(sys.argv[1], "rb") as f:
    message = email.message_from_bytes(f.read(), policy=email.policy.default)

def hexed(data):
    return "x" + data.hex()

def show(key, text):
    print(key, hexed(text.encode("utf-8")))

print("TYPE", message.get_content_type())
for header in ("From", "To", "Subject", "Bcc"):
    if message[header] is not None:
        show(header.upper(), str(message[header]))
if message["From"] is not None:
    for address in message["From"].addresses:
        print("SENDER", hexed(address.display_name.encode("utf-8")), hexed(address.addr_spec.encode("utf-8")))
for part in message.walk():
    if part.is_multipart():
        continue
    if part.get_filename() is not None:
        print("FILE", hexed(part.get_filename().encode("utf-8")), hexed(part.get_payload(decode=True)))
    else:
        show("TEXT", part.get_content())
