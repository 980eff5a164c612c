"""A threaded HTTP server on a free loopback port that prints its port and serves forever."""
import http.server
import socketserver


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def serve(handler, **attributes):
    server = Server(("127.0.0.1", 0), handler)
    for name, value in attributes.items():
        setattr(server, name, value)
    print(server.server_address[1], flush=True)
    server.serve_forever()
