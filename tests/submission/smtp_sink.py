#!/usr/bin/env python3
"""A real SMTP server on loopback for the submission tests and benchmark.

Usage: smtp_sink.py FOLDER [--stall | --discard | --refuse | --starttls CERT KEY]
Prints "PORT <n>" once it accepts connections. Every message received is stored in FOLDER as
<n>.eml (raw), <n>.envelope (MAIL FROM, then each RCPT TO, one a line), <n>.subject, <n>.to,
<n>.body (the text part, decoded), <n>.att.<filename> for each attachment (decoded bytes) and
<n>.tls (the TLS version the session used, empty for a plain session).
With --starttls the server offers STARTTLS with that certificate and key (PEM) and refuses
MAIL before it ("530 Must issue a STARTTLS command first"); every handshake is logged in
FOLDER/handshakes, one line each: "ok <version>" or "failed <reason>".
With --refuse it answers every recipient "550 5.7.1 Relaying denied". With --stall the server accepts connections and never answers, like a stalled server; with
--discard it accepts every message and stores nothing (benchmarks).
"""
import asyncio
import email
import email.header
import email.policy
import os
import socket
import sys
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def write(path, data):
    tmp = path + ".part"
    with open(tmp, "wb") as f:
        f.write(data)
    os.rename(tmp, path)


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    refuse = False

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse:
            return "550 5.7.1 Relaying denied"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.folder is None:
            return "250 OK discarded"
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        raw = envelope.original_content or envelope.content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        for part in msg.walk():
            if part.is_multipart():
                continue
            name = part.get_filename()
            if name:
                write(base + ".att." + name, part.get_payload(decode=True))
            elif part.get_content_type() == "text/plain":
                write(base + ".body", part.get_content().encode("utf-8"))
        write(base + ".subject", str(msg["Subject"] or "").encode("utf-8"))
        write(base + ".to", str(msg["To"] or "").encode("utf-8"))
        envelope_text = "\n".join([envelope.mail_from] + list(envelope.rcpt_tos)) + "\n"
        write(base + ".envelope", envelope_text.encode("utf-8"))
        cipher = (session.ssl or {}).get("cipher")
        write(base + ".tls", (cipher[1] if cipher else "").encode("utf-8"))
        write(base + ".eml", raw)  # last: its presence means the message is complete
        return "250 OK stored"


def tls_context(cert, key, folder):
    """A server context that logs how each handshake ended."""
    import ssl
    log = os.path.join(folder, "handshakes")

    def note(line):
        with open(log, "a") as f:
            f.write(line + "\n")

    class Context(ssl.SSLContext):
        def wrap_bio(self, *args, **kwargs):
            obj = super().wrap_bio(*args, **kwargs)
            handshake = obj.do_handshake

            def logged():
                try:
                    handshake()
                except ssl.SSLWantReadError:
                    raise
                except (ssl.SSLError, OSError) as e:
                    note("failed " + str(e))
                    raise
                note("ok " + obj.version())
            obj.do_handshake = logged
            return obj

    context = Context(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context


def stall(port):
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen(8)
    print("PORT", port, flush=True)
    held = []
    while True:
        conn, _ = server.accept()
        held.append(conn)


def main():
    folder = sys.argv[1]
    port = free_port()
    if "--stall" in sys.argv:
        stall(port)
        return
    from aiosmtpd.controller import Controller
    store = Store(None if "--discard" in sys.argv else folder)
    store.refuse = "--refuse" in sys.argv
    tls = {}
    if "--starttls" in sys.argv:
        at = sys.argv.index("--starttls")
        tls = {"tls_context": tls_context(sys.argv[at + 1], sys.argv[at + 2], folder),
               "require_starttls": True}
    controller = Controller(store, hostname="127.0.0.1", port=port,
                            data_size_limit=64 * 1024 * 1024, **tls)
    controller.start()
    print("PORT", port, flush=True)
    try:
        while True:
            time.sleep(3600)
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
