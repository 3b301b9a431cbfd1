#!/usr/bin/env python3
"""The HTTPS server the Windows tests talk to: loopback only, Python standard library only.

    loopback_server.py --listen PORT:CERT:KEY [--listen ...] [--root DIR] [--log FILE] [--ready FILE]
                       [--exit-with PID]

Every --listen is one TLS port on 127.0.0.1 with its own certificate chain (CERT may hold the
server certificate followed by its issuers); all ports serve the same answers. The server
writes "ready" to --ready once every port listens, and runs until it is killed or, with
--exit-with, until that process is gone (a test runner that kills its script outright must not
leave the ports taken for the next run).

Answers:
  /test/gzip?bytes=N        200, the pattern body of N bytes (default 20000) sent gzip-encoded
                            with an ETag; 304 (Content-Encoding: gzip, no body) when
                            If-None-Match names that ETag
  /test/plain?bytes=N       200, the same pattern without encoding
  /test/redirect?hops=N     302 to hops=N-1; hops=0 answers 200 "arrived after redirects"
  /test/redirect-to-http    302 to the same port with http://, which a client must not follow
  /test/status?code=C       status C with a short body
  /test/echo-headers        200, JSON {"headers": [[name, value], ...], "target": T}: the headers
                            in the order received, and the request target with %XX decoded as
                            UTF-8
  /test/truncated?declared=D&sent=S
                            declares Content-Length D, sends S pattern bytes and closes
  /test/stall?sent=N&seconds=S
                            200 declaring 1000 bytes, sends N of them (default 0) and then
                            nothing for S seconds (default 5) before closing; with sent=none
                            the silence comes before the status line
  /test/trickle?bytes=N&interval=S
                            200 with N pattern bytes (default 20), one every S seconds (default 0.2)
  /test/connections         200, how many TCP connections the server has accepted so far; this
                            answer closes its own connection, so asking twice with nothing in
                            between always differs by one
  anything else             the file of that path under --root (404 when there is none), with
                            an ETag made from its contents and 304 when If-None-Match names it

The pattern byte at offset i is (i * 31 + i // 256) % 256; tests rebuild it to compare.
--log gets one JSON line per answer (port, path, status, body bytes sent, all bytes of the answer
above TLS, request headers), so a test or a measurement can see what reached the server and what
it cost.
"""

import argparse
import gzip
import hashlib
import http.server
import json
import os
import socket
import ssl
import sys
import threading
import time
import urllib.parse


def pattern(size):
    return bytes((i * 31 + i // 256) % 256 for i in range(size))


class Counters:
    def __init__(self):
        self.lock = threading.Lock()
        self.connections = 0

    def connected(self):
        with self.lock:
            self.connections += 1

    def connection_count(self):
        with self.lock:
            return self.connections


class Log:
    def __init__(self, path):
        self.lock = threading.Lock()
        self.file = open(path, "a", encoding="utf-8") if path else None

    def write(self, entry):
        if self.file is None:
            return
        with self.lock:
            self.file.write(json.dumps(entry) + "\n")
            self.file.flush()


class CountingWriter:
    """The connection's output, counting what goes through: status line, headers and body."""

    def __init__(self, stream):
        self.stream = stream
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.stream.write(data)

    def flush(self):
        return self.stream.flush()

    def __getattr__(self, name):
        return getattr(self.stream, name)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "VelmoraLoopback/1"

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile)
        self.counted = 0

    def log_message(self, format, *args):
        pass  # --log has what matters; stderr stays quiet

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        routes = {
            "/test/gzip": self.gzip_body,
            "/test/plain": self.plain_body,
            "/test/redirect": self.redirect,
            "/test/redirect-to-http": self.redirect_to_http,
            "/test/status": self.status,
            "/test/echo-headers": self.echo_headers,
            "/test/truncated": self.truncated,
            "/test/stall": self.stall,
            "/test/trickle": self.trickle,
            "/test/connections": self.connections,
        }
        route = routes.get(url.path, self.file)
        try:
            route(url.path, query)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            self.close_connection = True

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if status != 304:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if status != 304:
            self.wfile.write(body)
        self.logged(status, 0 if status == 304 else len(body))

    def logged(self, status, body_bytes):
        # Headers are buffered until end_headers, so by now everything of this answer was written.
        answer_bytes = self.wfile.count - self.counted
        self.counted = self.wfile.count
        self.server.log.write({
            "port": self.server.server_address[1],
            "path": self.path,
            "status": status,
            "body_bytes": body_bytes,
            "answer_bytes": answer_bytes,
            "headers": [[name, value] for name, value in self.headers.items()],
        })

    def gzip_body(self, path, query):
        size = int(query.get("bytes", "20000"))
        etag = '"gzip-%d"' % size
        if self.headers.get("If-None-Match") == etag:
            # Content-Encoding repeated on a 304, as many servers do: there is still no body.
            self.answer(304, headers=[("ETag", etag), ("Content-Encoding", "gzip")])
            return
        # mtime=0 keeps the encoded bytes the same from run to run.
        body = gzip.compress(pattern(size), mtime=0)
        self.answer(200, body, [("Content-Encoding", "gzip"), ("ETag", etag),
                                ("Content-Type", "application/octet-stream")])

    def plain_body(self, path, query):
        self.answer(200, pattern(int(query.get("bytes", "20000"))),
                    [("Content-Type", "application/octet-stream")])

    def redirect(self, path, query):
        hops = int(query.get("hops", "1"))
        if hops <= 0:
            self.answer(200, b"arrived after redirects", [("Content-Type", "text/plain")])
        else:
            self.answer(302, b"", [("Location", "/test/redirect?hops=%d" % (hops - 1))])

    def redirect_to_http(self, path, query):
        port = self.server.server_address[1]
        self.answer(302, b"", [("Location", "http://localhost:%d/test/plain?bytes=10" % port)])

    def status(self, path, query):
        code = int(query.get("code", "404"))
        self.answer(code, b"status %d from the loopback server" % code, [("Content-Type", "text/plain")])

    def echo_headers(self, path, query):
        body = json.dumps({"headers": [[n, v] for n, v in self.headers.items()],
                           "target": urllib.parse.unquote(self.path)}).encode()
        self.answer(200, body, [("Content-Type", "application/json")])

    def truncated(self, path, query):
        declared = int(query.get("declared", "100000"))
        sent = int(query.get("sent", "1000"))
        self.send_response(200)
        self.send_header("Content-Length", str(declared))
        self.end_headers()
        self.wfile.write(pattern(sent))
        self.wfile.flush()
        self.close_connection = True
        self.logged(200, sent)

    def stall(self, path, query):
        seconds = float(query.get("seconds", "5"))
        if query.get("sent") == "none":
            time.sleep(seconds)
            self.close_connection = True
            return
        sent = int(query.get("sent", "0"))
        self.send_response(200)
        self.send_header("Content-Length", "1000")
        self.end_headers()
        self.wfile.write(pattern(sent))
        self.wfile.flush()
        time.sleep(seconds)
        self.close_connection = True
        self.logged(200, sent)

    def trickle(self, path, query):
        body = pattern(int(query.get("bytes", "20")))
        interval = float(query.get("interval", "0.2"))
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        for i in range(len(body)):
            time.sleep(interval)
            self.wfile.write(body[i:i + 1])
            self.wfile.flush()
        self.logged(200, len(body))

    def connections(self, path, query):
        self.close_connection = True
        self.answer(200, str(self.server.counters.connection_count()).encode(),
                    [("Content-Type", "text/plain"), ("Connection", "close")])

    def file(self, path, query):
        root = self.server.root
        if root is None:
            self.answer(404, b"no such test route")
            return
        relative = urllib.parse.unquote(path).lstrip("/")
        full = os.path.realpath(os.path.join(root, relative))
        if not full.startswith(root + os.sep) or not os.path.isfile(full):
            self.answer(404, b"no such file")
            return
        with open(full, "rb") as f:
            body = f.read()
        etag = '"%s"' % hashlib.sha256(body).hexdigest()[:32]
        if self.headers.get("If-None-Match") == etag:
            self.answer(304, headers=[("ETag", etag)])
            return
        self.answer(200, body, [("ETag", etag), ("Content-Type", "application/octet-stream")])


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    # A port left in TIME_WAIT by the previous run must not stop this one.
    allow_reuse_address = True

    def __init__(self, port, context, counters, log, root):
        self.context = context
        self.counters = counters
        self.log = log
        self.root = root
        super().__init__(("127.0.0.1", port), Handler)

    def get_request(self):
        # Counted before the handshake: a client that gives up on the certificate still connected.
        sock, address = self.socket.accept()
        self.counters.connected()
        return sock, address

    def finish_request(self, request, client_address):
        # The handshake runs on the connection's own thread, so a stalled client blocks only itself.
        try:
            request.settimeout(30)
            tls = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError) as error:
            self.log.write({"port": self.server_address[1], "handshake_failed": str(error)})
            return
        try:
            self.RequestHandlerClass(tls, client_address, self)
        finally:
            try:
                tls.close()
            except OSError:
                pass

    def handle_error(self, request, client_address):
        pass  # a client that hangs up mid-answer is part of the tests


def main():
    parser = argparse.ArgumentParser(description="HTTPS loopback server for the Windows tests")
    parser.add_argument("--listen", action="append", required=True, metavar="PORT:CERT:KEY")
    parser.add_argument("--root", help="folder whose files are served")
    parser.add_argument("--log", help="file that gets one JSON line per answer")
    parser.add_argument("--ready", help="file written once every port listens")
    parser.add_argument("--exit-with", type=int, metavar="PID", help="stop when this process is gone")
    args = parser.parse_args()

    counters = Counters()
    log = Log(args.log)
    root = os.path.realpath(args.root) if args.root else None
    servers = []
    for spec in args.listen:
        port, cert, key = spec.split(":", 2)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        servers.append(Server(int(port), context, counters, log, root))
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    if args.ready:
        with open(args.ready, "w") as f:
            f.write("ready\n")
    stop = threading.Event()
    while not stop.wait(0.5):
        if args.exit_with and not alive(args.exit_with):
            break


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        sys.exit(0)
