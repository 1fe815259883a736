#!/usr/bin/python3
"""Reads one message file with Python's email package and prints what the
mail tests compare, as JSON."""
import email
import email.policy
import hashlib
import json
import sys

with open(sys.argv[1], "rb") as f:
    raw = f.read()
message = email.message_from_bytes(raw, policy=email.policy.default)
sender = message["From"].addresses[0]
text = next(message.walk()) if not message.is_multipart() else message.get_payload()[0]
result = {
    "subject": str(message["Subject"]),
    "from_name": sender.display_name,
    "from_address": sender.addr_spec,
    "to": [a.addr_spec for a in message["To"].addresses] if message["To"] else [],
    "cc": [a.addr_spec for a in message["Cc"].addresses] if message["Cc"] else [],
    "has_bcc": "Bcc" in message,
    "x_priority": message.get("X-Priority", ""),
    "mime_version": message.get("MIME-Version", ""),
    "has_date": message["Date"] is not None,
    "content_type": message.get_content_type(),
    "text_type": text.get_content_type(),
    "text_charset": text.get_content_charset(),
    "text_encoding": text.get("Content-Transfer-Encoding", ""),
    "text": text.get_payload(decode=True).decode(text.get_content_charset()),
    "attachments": [
        {"name": part.get_filename(),
         "encoding": part.get("Content-Transfer-Encoding", ""),
         "disposition": part.get_content_disposition(),
         "sha256": hashlib.sha256(part.get_payload(decode=True)).hexdigest()}
        for part in message.iter_attachments()
    ] if message.is_multipart() else [],
}
json.dump(result, sys.stdout, ensure_ascii=False)
