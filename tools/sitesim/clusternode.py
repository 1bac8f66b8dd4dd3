"""The simulator's DX cluster node: a telnet-style TCP server on 127.0.0.1.

A client meets what the common node programs send: a few telnet negotiation bytes, a banner, a
prompt for the call without a line end ("login: " unless configured otherwise), "password: " for
calls that have one, a greeting and the node's prompt line ending in ">". Then the node pushes
spot lines and announcements as they are added through the control interface, and answers the
client's commands: "DX <freq> <call> <comment>" is echoed to every logged-in client as a spot line
(so a post is confirmed), "sh/dx [n]" answers the last n spots pushed (default 10, newest first) in
the history form without "DX de" ("  7012.0  JH1XYZ      12-Dec-2026 1234Z CQ       <JA1ABC>"),
"bye" ends the session, anything else gets the prompt line again (so an empty line works as a
keep-alive).

Control (through the HTTP control interface of sitesim.py, JSON in and out):
  POST /_sim/cluster/spots     {spots: [{spotter, freq, call, comment, time, locator}]} or
                               {lines: [text]} or {count: n}: pushed to every logged-in client
  POST /_sim/cluster/announce  {text, from}: "To ALL de FROM: TEXT"
  POST /_sim/cluster/raw       {data: base64}: bytes as they are (garbage, negotiation, no line end)
  POST /_sim/cluster/disconnect  closes every client connection
  POST /_sim/cluster/config    {prompt, passwords: {CALL: pw}, refuse, slow, mute, greeting_lines,
                               no_prompt, close_after_login}
                               refuse: close every new connection at once; slow: seconds between
                               the bytes the node writes; mute: the node reads but writes nothing
                               (a dead link); no_prompt: neither a call prompt nor a command prompt,
                               only the banner and the greeting; close_after_login: the node closes
                               the session right after its greeting
  POST /_sim/cluster/hostile   {mode, seconds, count}: a misbehaving node, in the background, to
                               every logged-in client, writing as fast as the client reads:
                               "flood" spot lines (count of them, else for seconds), "noise" random
                               bytes for seconds, "endless" one line without a line end for seconds
                               (ended at last), "trickle" a spot line at one byte a second
  GET  /_sim/cluster/sessions  {connects, sessions: [{login, lines: [text], open, online}]}: every
                               connection so far and every session with the lines it sent
"""

import base64
import datetime
import random
import re
import select
import socket
import threading
import time

NODE = "SIMNODE-1"
NEGOTIATION = b"\xff\xfb\x01\xff\xfd\x1f"  # IAC WILL ECHO, IAC DO NAWS: clients strip these


def spot_line(spotter, freq, call, comment="", when=None, locator=""):
    when = when or datetime.datetime.now(datetime.timezone.utc).strftime("%H%MZ")
    head = ("DX de %s:" % spotter).ljust(16)
    line = "%s%9s  %-12s %-30s %s" % (head, freq, call, comment, when)
    return (line + " " + locator).rstrip() if locator else line


SPOT_SHAPE = re.compile(r"^DX de ([^:]+):\s+(\S+)\s+(\S+)\s+(.*?)\s*(\d{4})Z")


def show_dx_line(spot):
    """A pushed spot as a line of the answer to sh/dx."""
    spotter, freq, call, comment, hhmm, day = spot
    return "%9s  %-12s %s %sZ %-30s <%s>" % (freq, call, day, hhmm, comment, spotter)


class Session:
    def __init__(self, node, conn):
        self.node = node
        self.conn = conn
        self.login = ""
        self.lines = []
        self.open = True
        self.online = False
        self.write_lock = threading.Lock()

    def send(self, data):
        if self.node.config.get("mute"):
            return
        slow = self.node.config.get("slow", 0)
        try:
            with self.write_lock:
                if slow:
                    for i in range(len(data)):
                        self.conn.sendall(data[i:i + 1])
                        time.sleep(slow)
                else:
                    self.conn.sendall(data)
        except OSError:
            self.close()

    def pour(self, chunks, seconds):
        """Writes the chunks (an iterator of bytes) as fast as the client reads, for at most
        `seconds`; the write lock is held only per piece, so pushed lines still get through."""
        deadline = time.monotonic() + seconds
        for chunk in chunks:
            view = memoryview(chunk)
            while view and self.open:
                if time.monotonic() > deadline:
                    return
                if not select.select([], [self.conn], [], 0.1)[1]:
                    continue
                try:
                    with self.write_lock:
                        sent = self.conn.send(view, socket.MSG_DONTWAIT)
                except BlockingIOError:
                    continue
                except OSError:
                    self.close()
                    return
                view = view[sent:]
            if not self.open or time.monotonic() > deadline:
                return

    def hostile(self, mode, seconds, count):
        if mode == "flood":
            block = b"".join(self.node.random_spot().encode() + b"\r\n" for _ in range(1000))

            def blocks():
                left = count
                while count == 0 or left > 0:
                    n = 1000 if count == 0 else min(1000, left)
                    yield block if n == 1000 else block[:len(block) * n // 1000]
                    left -= n
            self.pour(blocks(), seconds)
        elif mode == "noise":
            rng = random.Random(37)
            noise = bytes(rng.getrandbits(8) for _ in range(1 << 16))
            self.pour(iter(lambda: noise, None), seconds)
        elif mode == "endless":
            self.pour(iter(lambda: b"x" * (1 << 16), None), seconds)
            self.pour([b"\r\n"], 5)
        elif mode == "trickle":
            line = self.node.random_spot().encode() + b"\r\n"
            for i in range(len(line)):
                if not self.open or seconds <= i:
                    return
                self.pour([line[i:i + 1]], 5)
                time.sleep(1)

    def send_line(self, text):
        self.send(text.encode("utf-8") + b"\r\n")

    def close(self):
        if self.open:
            self.open = False
            try:
                self.conn.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            self.conn.close()

    def prompt(self):
        now = datetime.datetime.now(datetime.timezone.utc)
        self.send_line("%s de %s %s %s dxspider >" % (self.login, NODE, now.strftime("%d-%b-%Y"),
                                                     now.strftime("%H%MZ")))

    def read_line(self, reader):
        raw = reader.readline(4096)
        if not raw:
            raise EOFError
        text = raw.replace(b"\r", b"").replace(b"\n", b"")
        return text.decode("cp932", errors="replace")

    def run(self):
        reader = self.conn.makefile("rb")
        try:
            self.send(NEGOTIATION + b"Welcome to the simulated cluster node " + NODE.encode() + b"\r\n")
            if not self.node.config.get("no_prompt"):
                self.send(self.node.config.get("prompt", "login: ").encode("utf-8"))
            self.login = self.read_line(reader).strip().upper()
            self.lines.append(self.login)
            password = self.node.config.get("passwords", {}).get(self.login)
            if password is not None:
                self.send(b"password: ")
                given = self.read_line(reader)
                self.lines.append(given)
                if given != password:
                    self.send_line("Sorry, wrong password")
                    return
            for i in range(int(self.node.config.get("greeting_lines", 2))):
                self.send_line("Hello %s, this is %s (greeting line %d)" % (self.login, NODE, i + 1))
            if self.node.config.get("close_after_login"):
                return
            if not self.node.config.get("no_prompt"):
                self.prompt()
            self.online = True
            while self.open:
                line = self.read_line(reader)
                self.lines.append(line)
                self.command(line.strip())
        except (EOFError, OSError, ValueError):
            pass
        finally:
            self.close()

    def command(self, line):
        word = line.split(" ", 1)[0].lower()
        if word == "bye":
            self.send_line("73 de %s" % NODE)
            self.close()
        elif word in ("sh/dx", "show/dx"):
            parts = line.split()
            count = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 10
            with self.node.lock:
                spots = list(self.node.history[-count:])
            for spot in reversed(spots):
                self.send_line(show_dx_line(spot))
            self.prompt()
        elif word == "dx":
            parts = line.split(None, 3)
            if len(parts) < 3:
                self.send_line("usage: DX <freq> <call> <comment>")
                return
            comment = parts[3] if len(parts) > 3 else ""
            self.node.push_line(spot_line(self.login, parts[1], parts[2].upper(), comment))
        elif not self.node.config.get("no_prompt"):
            self.prompt()


class ClusterNode:
    def __init__(self):
        self.lock = threading.Lock()
        self.sessions = []
        self.config = {}
        self.connects = 0
        self.history = []  # spots pushed: (spotter, freq, call, comment, hhmm, "12-Dec-2026")
        self.random = random.Random()
        self.server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(16)
        self.port = self.server.getsockname()[1]

    def start(self):
        threading.Thread(target=self.accept_loop, daemon=True).start()

    def accept_loop(self):
        while True:
            conn, _ = self.server.accept()
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            with self.lock:
                self.connects += 1
                refuse = self.config.get("refuse")
            if refuse:
                conn.close()
                continue
            session = Session(self, conn)
            with self.lock:
                self.sessions.append(session)
            threading.Thread(target=session.run, daemon=True).start()

    def online(self):
        with self.lock:
            return [s for s in self.sessions if s.open and s.online]

    def push_line(self, text):
        m = SPOT_SHAPE.match(text)
        if m:
            day = datetime.datetime.now(datetime.timezone.utc).strftime("%d-%b-%Y").lstrip("0")
            with self.lock:
                self.history.append(m.groups() + (day,))
                del self.history[:-500]
        for session in self.online():
            session.send_line(text)

    def push_raw(self, data):
        for session in self.online():
            session.send(data)

    def reset(self):
        self.disconnect()
        with self.lock:
            self.sessions = []
            self.config = {}
            self.connects = 0
            self.history = []

    def disconnect(self):
        with self.lock:
            sessions = list(self.sessions)
        for session in sessions:
            session.close()

    def random_spot(self):
        r = self.random
        call = r.choice(["JA1RTX", "JH1OAY/1", "VK9DX", "3D2AG", "JR2KQT/0", "ZL7A", "T32AZ", "JE3VUN/8"])
        freq = r.choice(["7012.0", "14025.0", "21022.0", "10105.0", "18075.0", "3525.0", "28495.0"])
        comment = r.choice(["CQ", "JCC 1001", "UP 2", "JCG 10001A", "599 TNX", "#1305 portable", "QSX 7008"])
        return spot_line(r.choice(["JA1XYZ", "W3LPL", "JH4ABC", "DL5XX"]), freq, call, comment)

    def control(self, path, args):
        """Answers a /_sim/cluster/ control call; None for an unknown one."""
        if path == "/_sim/cluster/spots":
            lines = list(args.get("lines", []))
            for s in args.get("spots", []):
                lines.append(spot_line(s.get("spotter", "JA1XYZ"), s["freq"], s["call"], s.get("comment", ""),
                                       s.get("time"), s.get("locator", "")))
            lines += [self.random_spot() for _ in range(int(args.get("count", 0)))]
            for line in lines:
                self.push_line(line)
            return {"sent": len(lines), "clients": len(self.online())}
        if path == "/_sim/cluster/announce":
            self.push_line("To ALL de %s: %s" % (args.get("from", "JA1XYZ"), args["text"]))
            return {"clients": len(self.online())}
        if path == "/_sim/cluster/raw":
            self.push_raw(base64.b64decode(args["data"]))
            return {"clients": len(self.online())}
        if path == "/_sim/cluster/hostile":
            sessions = self.online()
            for session in sessions:
                threading.Thread(target=session.hostile, daemon=True,
                                 args=(args["mode"], float(args.get("seconds", 1)),
                                       int(args.get("count", 0)))).start()
            return {"clients": len(sessions)}
        if path == "/_sim/cluster/disconnect":
            self.disconnect()
            return {}
        if path == "/_sim/cluster/config":
            with self.lock:
                self.config.update(args)
            return {}
        if path == "/_sim/cluster/sessions":
            with self.lock:
                return {"connects": self.connects,
                        "sessions": [{"login": s.login, "lines": list(s.lines), "open": s.open,
                                      "online": s.online} for s in self.sessions]}
        return None
