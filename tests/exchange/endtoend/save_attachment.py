#!/usr/bin/python3
"""Saves one attachment of a message file, found by its name, with Python's
email package: save_attachment.py MESSAGE NAME TARGET."""
import email
import email.policy
import sys

with open(sys.argv[1], "rb") as f:
    message = email.message_from_bytes(f.read(), policy=email.policy.default)
for part in message.iter_attachments():
    if part.get_filename() == sys.argv[2]:
        with open(sys.argv[3], "wb") as out:
            out.write(part.get_payload(decode=True))
        sys.exit(0)
sys.exit(1)
