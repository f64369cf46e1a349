#!/usr/bin/python3
"""An aiosmtpd server on a loopback port for the tests.

Listens on --address and --port (default: a free port of 127.0.0.1), in
plain text, with STARTTLS (--tls starttls) or with implicit TLS (--tls
implicit), the server's certificate and key given by --cert and --key.
Prints "PORT <n>" once it listens. Every accepted message is written to a
folder of its own below --folder, named by a running number (0001, 0002, ...)
and holding the files "from" (envelope sender), "rcpts" (one recipient a
line) and "data" (the message bytes after the server's un-stuffing). A message
folder appears whole: it is written under a hidden name and renamed. Each
--refuse address is refused at RCPT TO; each --defer ADDRESS:N gets
"451 4.3.0 Try again later" at its first N RCPT TOs. Every RCPT TO is logged
as a line of the file "rcpt.log" in --folder's parent, every connection as
a line of "connections.log" there, and a message folder's file "connected"
holds the monotonic time its connection began. --pipelining offers
PIPELINING after EHLO; --drop-at N hangs up after taking the Nth message,
before its reply.
"""
import argparse
import asyncio
import os
import ssl
import sys
import time

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class TimedSMTP(SMTP):
    def connection_made(self, transport):
        super().connection_made(transport)
        self.session.connected_at = time.monotonic()
        if self._tls_protocol is not None:
            return  # the same connection, after STARTTLS
        with open(os.path.join(os.path.dirname(self.event_handler.folder), "connections.log"), "a") as log:
            log.write("%.6f\n" % self.session.connected_at)


class Recorder:
    def __init__(self, folder, refused, deferred, pipelining=False, drop_at=0):
        self.folder = folder
        self.drop_at = drop_at
        if pipelining:
            self.handle_EHLO = self.offer_pipelining
        self.refused = set(refused)
        self.deferred = {}
        for entry in deferred:
            address, count = entry.rsplit(":", 1)
            self.deferred[address] = int(count)
        self.count = 0

    async def offer_pipelining(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        return responses[:-1] + ["250-PIPELINING"] + responses[-1:]

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        with open(os.path.join(os.path.dirname(self.folder), "rcpt.log"), "a") as log:
            log.write(address + "\n")
        if self.deferred.get(address, 0) > 0:
            self.deferred[address] -= 1
            return "451 4.3.0 Try again later"
        if address in self.refused:
            return "550 5.1.1 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        name = "%04d" % self.count
        hidden = os.path.join(self.folder, "." + name)
        os.mkdir(hidden)
        files = {
            "from": envelope.mail_from.encode("utf-8", "surrogateescape"),
            "rcpts": "".join(r + "\n" for r in envelope.rcpt_tos).encode("utf-8", "surrogateescape"),
            "data": envelope.original_content,
            "connected": ("%.6f" % session.connected_at).encode(),
        }
        for file_name, content in files.items():
            with open(os.path.join(hidden, file_name), "wb") as out:
                out.write(content)
        os.rename(hidden, os.path.join(self.folder, name))
        if self.count == self.drop_at:
            server.transport.abort()
        return "250 OK"


def authenticator_for(login, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        good = (isinstance(auth_data, LoginPassword)
                and auth_data.login == login and auth_data.password == password)
        return AuthResult(success=good, handled=False)
    return authenticate


def server_context(arguments):
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(arguments.cert, arguments.key)
    return context


async def serve(arguments):
    recorder = Recorder(arguments.folder, arguments.refuse, arguments.defer, arguments.pipelining,
                        arguments.drop_at)
    options = {"hostname": "pelmo-test-server"}  # no name lookup of our own host
    listen_tls = None
    if arguments.tls == "starttls":
        options.update(tls_context=server_context(arguments), require_starttls=arguments.require_starttls)
    elif arguments.tls == "implicit":
        listen_tls = server_context(arguments)
    if arguments.login is not None:
        offered = set(arguments.mechanisms.split(","))
        options.update(
            authenticator=authenticator_for(arguments.login.encode(), arguments.password.encode()),
            auth_required=True,
            # With STARTTLS a login before the upgrade is refused; the plain
            # loopback tests log in without TLS.
            auth_require_tls=arguments.tls == "starttls",
            auth_exclude_mechanism=[m for m in ("LOGIN", "PLAIN") if m not in offered],
        )
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: TimedSMTP(recorder, **options), arguments.address,
                                      arguments.port, ssl=listen_tls)
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--login")
    parser.add_argument("--password", default="")
    parser.add_argument("--mechanisms", default="LOGIN,PLAIN")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--defer", action="append", default=[])
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--tls", choices=("none", "starttls", "implicit"), default="none")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--require-starttls", action="store_true")
    parser.add_argument("--pipelining", action="store_true")
    parser.add_argument("--drop-at", type=int, default=0)
    arguments = parser.parse_args()
    try:
        asyncio.run(serve(arguments))
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
