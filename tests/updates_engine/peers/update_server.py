#!/usr/bin/env python3
"""Serves an update repository on loopback for the engine's tests.

usage: update_server.py REPOSITORY

Prints the port it listens on, then serves until killed. The first path segment picks how
files under files/ are answered; the manifest and its signature are always served as they are:
  /ok/...      as stored
  /e404/...    404         /e500/...    500
  /early/...   half the body, then the connection is closed
  /stall/...   half the body, then nothing more
"""
import http.server

from loopback import serve
import os
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # The headers and the body leave in separate writes; with Nagle's algorithm a short body
    # would wait for the delayed acknowledgement of the headers on a reused connection.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = self.path.split("?")[0].lstrip("/").split("/", 1)
        mode, rest = (parts[0], parts[1]) if len(parts) == 2 else ("", "")
        path = os.path.realpath(os.path.join(self.server.repository, rest))
        if not path.startswith(self.server.repository + os.sep) or not os.path.isfile(path):
            return self.answer(404)
        in_files = rest.startswith("files/")
        if in_files and mode in ("e404", "e500"):
            return self.answer(int(mode[1:]))
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Content-Type", "application/octet-stream")
        self.end_headers()
        if in_files and mode == "early":
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if in_files and mode == "stall":
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            time.sleep(120)
            return
        self.wfile.write(body)

    def answer(self, code):
        body = b"no\n"
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    serve(Handler, repository=os.path.realpath(sys.argv[1]))


if __name__ == "__main__":
    main()
