#!/usr/bin/env python3
"""The demo script against this build: python3 demo_test.py SOURCE_DIR BUILD_DIR

Runs scripts/demo.sh with the offscreen platform and no session bus, and checks that the program
loaded and fetched the J-Cluster page from the simulator, that a demo spot matched the wait list
(the alert log gets its line), that an interrupt ends the demo, that QOLT.INI is still the demo's
settings file in CP932, and that nothing the script started is left running.
"""

import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

TIME_LIMIT = 50  # seconds the demo may run before the script closes the program itself
MARK = "QOLT_DEMO_TEST_MARK=%d" % os.getpid()  # in the environment of all the demo starts


def fail(message, log=""):
    print("FAIL:", message)
    if log:
        print(log)
    for pid in marked_processes(MARK):  # leave nothing of a failed run behind
        try:
            os.kill(int(pid), signal.SIGKILL)
        except OSError:
            pass
    sys.exit(1)


def marked_processes(mark):
    """Processes that inherited the test's marker: everything the demo script started."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if mark.encode() in f.read().split(b"\0"):
                    found.append(pid)
        except OSError:
            pass
    return found


def site_requests(base):
    with urllib.request.urlopen(base + "/_sim/requests", timeout=5) as answer:
        return json.loads(answer.read().decode("utf-8"))


def read_line(stream, deadline):
    while time.monotonic() < deadline:
        ready, _, _ = select.select([stream], [], [], deadline - time.monotonic())
        if ready:
            return stream.readline()
    return ""


def ini_get(probe, ini, section, key):
    return subprocess.run([probe, "ini", "get", ini, section, key], capture_output=True,
                          text=True, timeout=10).stdout.strip()


def main():
    source, build = sys.argv[1], sys.argv[2]
    home = tempfile.mkdtemp(prefix="qolt-demo-test-")
    env = dict(os.environ, QOLT_BUILD_DIR=build, QOLT_DEMO_HOME=home + "/home",
               QOLT_DEMO_SECONDS=str(TIME_LIMIT), QT_QPA_PLATFORM="offscreen",
               QOLT_AUDIO_SINK="fakesink", QOLT_DEMO_TEST_MARK=str(os.getpid()))
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)  # the demo must bring its own bus
    demo = subprocess.Popen([os.path.join(source, "scripts", "demo.sh")], env=env, cwd=home,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    deadline = time.monotonic() + TIME_LIMIT + 10
    base, output = None, ""
    while base is None:
        line = read_line(demo.stdout, deadline)
        if not line:
            demo.kill()
            fail("the demo did not name its simulator", output)
        output += line
        found = re.search(r"site simulator at (http://127\.0\.0\.1:\d+)", line)
        base = found.group(1) if found else None

    # The program shows J-Cluster first: the browser loads the spot page and the dispatcher
    # fetches it again; a demo spot of the wait list arrives and the alert log gets its line.
    alert_log = os.path.join(home, "home", "hlt_dat.TXT")
    fetches = 0
    while time.monotonic() < deadline and demo.poll() is None:
        try:
            fetches = sum(1 for r in site_requests(base)
                          if r["method"] == "GET" and r["path"] == "/jcluster/spot.html")
        except OSError:
            pass
        if fetches >= 2 and os.path.exists(alert_log):
            break
        time.sleep(1)
    if fetches < 2:
        demo.kill()
        fail("the J-Cluster page was fetched %d times" % fetches, output)
    if not os.path.exists(alert_log):
        demo.kill()
        fail("no wait-list alert was logged", output)
    with open(alert_log, "rb") as f:
        logged = f.read().decode("cp932")
    if not any(call in logged for call in ("JA1QRV", "JH1OAY/1", "JR2KQT/0", "JE3VUN/8")):
        fail("the alert log holds no wait-list station: " + logged)

    # Ctrl+C: the script stops the program, the simulator, the stand-ins and the bus.
    demo.send_signal(signal.SIGINT)
    try:
        output += demo.communicate(timeout=20)[0]
    except subprocess.TimeoutExpired:
        demo.kill()
        fail("the demo did not end after an interrupt", output)
    left = marked_processes(MARK)
    for _ in range(50):
        if not left:
            break
        time.sleep(0.1)
        left = marked_processes(MARK)
    if left:
        names = []
        for pid in left:
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    names.append(f.read().replace(b"\0", b" ").decode(errors="replace"))
            except OSError:
                pass
        fail("processes left behind: %s" % names, output)

    ini = os.path.join(home, "home", "QOLT.INI")
    probe = os.path.join(build, "tools", "probe", "qolt-probe")
    with open(ini, "rb") as f:
        raw = f.read()
    raw.decode("cp932")  # raises on a damaged file
    expected = {("LastURL", "LastURL"): "6", ("MailConfig", "ListChk"): "1",
                ("MailConfig", "Chkout"): "Sound", ("MailConfig", "JC"): "1",
                ("JClustcfg", "LastURL"): base + "/jcluster/spot.html",
                ("MyCall", "MyQTH"): "東京都千代田区"}
    for (section, key), value in expected.items():
        got = ini_get(probe, ini, section, key)
        if got != value:
            fail("QOLT.INI %s/%s is %r, not %r" % (section, key, got, value), output)
    if "東京都千代田区".encode("cp932") not in raw:
        fail("QOLT.INI is not written in CP932")
    shutil.rmtree(home, ignore_errors=True)
    print("demo ran, fetched J-Cluster %d times, alerted, and ended cleanly" % fetches)


if __name__ == "__main__":
    main()
