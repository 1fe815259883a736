#!/usr/bin/python3
"""SMTP server for the tests: every accepted message is written into a
Maildir exactly as the client sent it, and its envelope (sender and
recipients, which Bcc addresses only appear in) is logged beside it as one
JSON line per message. Optionally it offers STARTTLS and requires a login.
"""
import argparse
import asyncio
import itertools
import json
import os
import signal
import ssl
import threading
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class MaildirHandler:
    def __init__(self, maildir, envelopes):
        self.maildir = maildir
        self.envelopes = envelopes
        self.counter = itertools.count()
        self.lock = threading.Lock()
        for sub in ("tmp", "new", "cur"):
            os.makedirs(os.path.join(maildir, sub), mode=0o777, exist_ok=True)

    async def handle_DATA(self, server, session, envelope):
        name = "%d.P%dQ%d.torvek" % (time.time_ns(), os.getpid(), next(self.counter))
        temporary = os.path.join(self.maildir, "tmp", name)
        with open(temporary, "wb") as out:
            out.write(envelope.original_content)
        os.chmod(temporary, 0o666)
        os.rename(temporary, os.path.join(self.maildir, "new", name))
        with self.lock, open(self.envelopes, "a", encoding="utf-8") as log:
            log.write(json.dumps({"file": name, "from": envelope.mail_from,
                                  "to": envelope.rcpt_tos}) + "\n")
        return "250 Message accepted for delivery"


class FixedLogin:
    def __init__(self, user, password):
        self.user = user.encode()
        self.password = password.encode()

    def __call__(self, server, session, envelope, mechanism, auth_data):
        if isinstance(auth_data, LoginPassword) and \
                auth_data.login == self.user and auth_data.password == self.password:
            return AuthResult(success=True)
        return AuthResult(success=False, handled=False)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--maildir", required=True)
    parser.add_argument("--envelopes", required=True)
    parser.add_argument("--tls-cert")
    parser.add_argument("--tls-key")
    parser.add_argument("--login", help="user:password the server requires")
    args = parser.parse_args()

    os.umask(0)
    options = {}
    if args.tls_cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.tls_cert, args.tls_key)
        options["tls_context"] = context
    if args.login:
        user, password = args.login.split(":", 1)
        options["authenticator"] = FixedLogin(user, password)
        options["auth_required"] = True
        options["auth_require_tls"] = bool(args.tls_cert)
    controller = Controller(MaildirHandler(args.maildir, args.envelopes),
                            hostname="127.0.0.1", port=args.port,
                            server_hostname="torvek-test", **options)
    controller.start()
    stopped = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stopped.set())
    signal.signal(signal.SIGINT, lambda *_: stopped.set())
    stopped.wait()
    controller.stop()


if __name__ == "__main__":
    main()
