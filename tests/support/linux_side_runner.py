#!/usr/bin/python3
"""Starts the Linux programs of the tests for test programs that cannot:
those of the Windows build, which run under wine. Listens on a free
loopback port, which it writes to the file given as its one argument.
The exchange is described in windows/linux_side.cpp."""
import os
import signal
import socket
import socketserver
import subprocess
import sys
import threading


class Exchange(socketserver.StreamRequestHandler):
    def handle(self):
        mode, _, size = self.rfile.readline().decode().rstrip("\n").partition(" ")
        arguments = []
        while True:
            argument = self.read_argument()
            if not argument:
                break
            arguments.append(argument)
        if mode == "run":
            self.run(arguments, self.rfile.read(int(size or 0)))
        elif mode == "serve" and arguments:
            self.serve(arguments[0], arguments[1:])

    def read_argument(self):
        """One argument, ended by a NUL byte; "" ends the list."""
        argument = bytearray()
        while True:
            byte = self.rfile.read(1)
            if byte in (b"", b"\0"):
                return argument.decode("utf-8", "surrogateescape")
            argument += byte

    def run(self, arguments, given):
        try:
            done = subprocess.run(arguments, input=given, capture_output=True, timeout=600)
            code, out, err = done.returncode, done.stdout, done.stderr
        except (OSError, subprocess.SubprocessError) as error:
            code, out, err = 127, b"", str(error).encode()
        if code < 0:
            code = 128 - code
        self.wfile.write(b"EXIT %d OUT %d ERR %d\r\n" % (code, len(out), len(err)) + out + err)

    def serve(self, log, arguments):
        with open(log, "wb") as errors:
            try:
                server = subprocess.Popen(arguments, stdout=subprocess.PIPE, stderr=errors,
                                          stdin=subprocess.DEVNULL, start_new_session=True)
            except OSError as error:
                errors.write(str(error).encode())
                return
        relay = threading.Thread(target=self.relay, args=(server,), daemon=True)
        relay.start()
        # The client says nothing more; its end of the connection ends the server.
        while self.request.recv(4096):
            pass
        os.killpg(server.pid, signal.SIGTERM)
        server.wait()

    def relay(self, server):
        for chunk in iter(lambda: server.stdout.read1(4096), b""):
            try:
                self.wfile.write(chunk)
                self.wfile.flush()
            except OSError:
                return


class Runner(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    with Runner(("127.0.0.1", 0), Exchange) as runner:
        port_file = sys.argv[1]
        with open(port_file + ".new", "w") as out:
            out.write(str(runner.server_address[1]))
        os.rename(port_file + ".new", port_file)
        runner.serve_forever()


if __name__ == "__main__":
    main()
