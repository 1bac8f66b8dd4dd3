#!/usr/bin/env python3
"""Site simulator: the outside web sites on 127.0.0.1, for tests and the demo.

Start: python3 sitesim.py [--port N] [--demo]. The first line on stdout is "PORT <n>", the second
"CLUSTER <n>", the TCP port of the simulated DX cluster node (clusternode.py). The server stops when
its parent process goes away. With --demo the sites get a steady flow of new spots and
announcements, and their spot pages refresh themselves (demoflow.py).

Site pages: every path is served by a page generator of sitepages/ (see its __init__.py);
each site keeps a spot store that the control interface can add to, so pages change between loads.
Paths that take posts (spot forms, boards) also have a request handler there.
A folder path asked for without its trailing "/" is redirected (301) to the folder.
Any other path answers 404 "Not Found".

Control interface (JSON in, JSON out; never recorded):
  GET  /_sim/requests              every site request so far: [{seq, method, path, query,
                                   query_decoded, body, headers}] with query, query_decoded
                                   (percent-decoded) and body as base64 of the raw bytes
  POST /_sim/requests/clear        forgets the record
  POST /_sim/page      {path, kind, params}          serves path with generator kind
  POST /_sim/spots     {site, count} or {site, spots: [{field: value}]}
                                   adds spots on top (rising serials); answers {top}.
                                   Sites: "jcluster", "dxscape" (ww25.html and ja25.html),
                                   "dxsummit", "board50", "board144", "cwboard", "qrvboard"; each page
                                   module names its fields
  POST /_sim/spots/delete {site, serial}
  POST /_sim/failure   {path, mode, delay, status, size, location}   mode: "slow" (answer after delay seconds),
                                   "stall" (send the first half of the page at once and the
                                   rest after delay seconds),
                                   "error" (HTTP status, default 500), "close" (close the
                                   connection without answering), "notfound" (404 page),
                                   "huge" (the page, then filler up to size bytes),
                                   "redirect" (status, default 302, with Location: location),
                                   "trickle" (the page one byte every delay seconds, default 1),
                                   "cut" (the first half of the page, then the connection closed),
                                   "noise" (size bytes of binary noise, default 64 kB, as a page),
                                   "none" (serve normally again); path "*" means every path
  POST /_sim/reset                 routes, stores, failures and record back to the start; the
                                   cluster node drops its clients and forgets its sessions
  /_sim/cluster/...                the cluster node's controls (see clusternode.py)
"""

import argparse
import base64
import json
import os
import random
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clusternode  # noqa: E402
import demoflow  # noqa: E402
import sitepages  # noqa: E402

NOT_FOUND = (b"<HTML><HEAD><TITLE>404 Not Found</TITLE></HEAD><BODY><H1>Not Found</H1>"
             b"The requested URL was not found on this server.</BODY></HTML>\r\n")


class Simulator:
    """What the sites show and what they were sent; shared by all handler threads."""

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.routes = {p: dict(r) for p, r in sitepages.ROUTES.items()}
            self.stores = {name: make() for name, make in sitepages.STORES.items()}
            self.failures = {}
            self.record = []

    def store(self, name):
        return self.stores[name]

    def failure_for(self, path):
        with self.lock:
            return self.failures.get(path) or self.failures.get("*")

    def route_for(self, path):
        with self.lock:
            return self.routes.get(path)

    def add_record(self, entry):
        with self.lock:
            entry["seq"] = len(self.record) + 1
            self.record.append(entry)


def b64(data):
    return base64.b64encode(data).decode("ascii")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "sitesim/1"

    def log_message(self, format, *args):  # quiet: tests read the record instead
        pass

    def do_GET(self):
        self.handle_any()

    def do_POST(self):
        self.handle_any()

    def do_HEAD(self):
        self.handle_any()

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def handle_any(self):
        sim = self.server.sim
        # http.server decodes the request line as Latin-1, so this gives back the bytes sent.
        target = self.path.encode("latin-1")
        raw_path, _, query = target.partition(b"?")
        path = urllib.parse.unquote(raw_path.decode("latin-1"))
        body = self.read_body()
        if path.startswith("/_sim/"):
            self.control(sim, path, body)
            return
        sim.add_record({"method": self.command, "path": path, "query": b64(query),
                        "query_decoded": b64(urllib.parse.unquote_to_bytes(query)),
                        "body": b64(body), "headers": dict(self.headers.items())})
        failure = sim.failure_for(path)
        if failure and failure["mode"] == "close":
            self.close_connection = True
            return
        if failure and failure["mode"] == "slow":
            time.sleep(float(failure.get("delay", 30)))
        if failure and failure["mode"] == "redirect":
            self.redirect(int(failure.get("status", 302)), failure["location"])
            return
        if failure and failure["mode"] == "error":
            status = int(failure.get("status", 500))
            self.answer(status, "text/html", b"<HTML><BODY><H1>%d Server Error</H1></BODY></HTML>" % status)
            return
        route = sim.route_for(path)
        if not route and not path.endswith("/") and sim.route_for(path + "/"):
            # A folder asked for without its "/": sent on to it, as real servers do.
            folder = path + "/" + ("?" + query.decode("latin-1") if query else "")
            self.redirect(301, folder)
            return
        if not route or (failure and failure["mode"] == "notfound"):
            page = lambda: (404, "text/html", NOT_FOUND)  # noqa: E731
        else:
            page = lambda: sitepages.GENERATORS[route["kind"]](sim, route["params"])  # noqa: E731
        if failure and failure["mode"] == "huge":
            self.answer_huge(page(), int(failure.get("size", 0)))
            return
        if failure and failure["mode"] in ("trickle", "cut", "noise"):
            self.answer_broken(failure, page())
            return
        stall = float(failure.get("delay", 30)) if failure and failure["mode"] == "stall" else 0
        handle = sitepages.HANDLERS.get(path)
        if handle and not (failure and failure["mode"] == "notfound"):
            request = sitepages.Request(self.command, path, query, body,
                                        route["params"] if route else {}, page)
            answer = handle(sim, request)
            if answer is not None:
                self.answer(*answer, stall=stall)
                return
        self.answer(*page(), stall=stall)

    def answer(self, status, content_type, data, stall=0):
        """stall: seconds to wait after the first half of the body (a page still arriving)."""
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            if self.command != "HEAD":
                half = len(data) // 2 if stall > 0 else len(data)
                self.wfile.write(data[:half])
                if half < len(data):
                    self.wfile.flush()
                    time.sleep(stall)
                    self.wfile.write(data[half:])
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True  # the client gave up waiting

    def redirect(self, status, location):
        try:
            self.send_response(status)
            self.send_header("Location", location)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", "0")
            self.end_headers()
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def answer_broken(self, failure, answer):
        """A page trickled a byte at a time, cut in the middle, or replaced by binary noise."""
        status, content_type, data = answer
        mode = failure["mode"]
        if mode == "noise":
            rng = random.Random(31)
            data = bytes(rng.getrandbits(8) for _ in range(int(failure.get("size", 65536))))
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if mode == "cut":
                self.wfile.write(data[:len(data) // 2])
                self.wfile.flush()
                self.close_connection = True
            elif mode == "trickle":
                for i in range(len(data)):
                    self.wfile.write(data[i:i + 1])
                    self.wfile.flush()
                    time.sleep(float(failure.get("delay", 1)))
            else:
                self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def answer_huge(self, answer, size):
        status, content_type, data = answer
        filler = b" " * 65536
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(max(size, len(data))))
            self.end_headers()
            self.wfile.write(data)
            left = size - len(data)
            while left > 0:
                chunk = filler[:left]
                self.wfile.write(chunk)
                left -= len(chunk)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True  # the client stopped reading

    def control(self, sim, path, body):
        try:
            args = json.loads(body.decode("utf-8")) if body else {}
            result = self.control_call(sim, path, args)
        except (KeyError, ValueError, TypeError) as e:
            self.answer(400, "application/json", json.dumps({"error": str(e)}).encode())
            return
        if result is None:
            self.answer(404, "application/json", b'{"error": "no such control"}')
            return
        self.answer(200, "application/json", json.dumps(result, ensure_ascii=False).encode("utf-8"))

    def control_call(self, sim, path, args):
        if path.startswith("/_sim/cluster/"):
            return self.server.cluster.control(path, args)
        if path == "/_sim/requests":
            with sim.lock:
                return list(sim.record)
        if path == "/_sim/requests/clear":
            with sim.lock:
                sim.record = []
            return {}
        if path == "/_sim/page":
            if args["kind"] not in sitepages.GENERATORS:
                raise ValueError("unknown page kind " + args["kind"])
            with sim.lock:
                sim.routes[args["path"]] = {"kind": args["kind"], "params": args.get("params", {})}
            return {}
        if path == "/_sim/spots":
            top = sim.store(args["site"]).add(int(args.get("count", 1)), args.get("spots"))
            return {"top": top}
        if path == "/_sim/spots/delete":
            return {"deleted": sim.store(args["site"]).delete(int(args["serial"]))}
        if path == "/_sim/failure":
            with sim.lock:
                if args.get("mode", "none") == "none":
                    sim.failures.pop(args["path"], None)
                else:
                    sim.failures[args["path"]] = args
            return {}
        if path == "/_sim/reset":
            sim.reset()
            self.server.cluster.reset()
            return {}
        return None


def watch_parent(server):
    """Stops the server once the process that started it has gone."""
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--demo", action="store_true", help="a steady flow of new spots")
    args = parser.parse_args()
    sitepages.load_all()
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.sim = Simulator()
    server.cluster = clusternode.ClusterNode()
    server.cluster.start()
    if args.demo:
        demoflow.DemoFlow(server.sim, cluster=server.cluster).start()
    print("PORT %d" % server.server_address[1], flush=True)
    print("CLUSTER %d" % server.cluster.port, flush=True)
    threading.Thread(target=watch_parent, args=(server,), daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
