#!/usr/bin/env python3
"""A forward HTTP proxy on loopback that asks for Basic authentication.

usage: auth_proxy.py USER PASSWORD LOG-FILE

Prints its port. Requests without the right Proxy-Authorization get 407; the others are
fetched from their absolute address and passed back. Each forwarded request appends one line
to LOG-FILE ("GET address"), never the credentials.
"""
import base64
import http.server

from loopback import serve
import sys
import urllib.error
import urllib.request


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        expected = "Basic " + base64.b64encode(self.server.credentials.encode()).decode()
        if self.headers.get("Proxy-Authorization") != expected:
            body = b"proxy authentication required\n"
            self.send_response(407)
            self.send_header("Proxy-Authenticate", 'Basic realm="orvan-test"')
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        with open(self.server.log, "a") as log:
            log.write("GET %s\n" % self.path)
        opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        try:
            with opener.open(self.path, timeout=30) as upstream:
                body = upstream.read()
                status = upstream.status
        except urllib.error.HTTPError as error:
            body, status = error.read(), error.code
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    serve(Handler, credentials=sys.argv[1] + ":" + sys.argv[2], log=sys.argv[3])


if __name__ == "__main__":
    main()
