#!/usr/bin/env python3
"""Prints a ctest -E pattern naming every test whose process loads Qt WebEngine.

Reads `ctest --show-only=json-v1` on stdin. A test loads the web engine when its executable is
linked with it (its dynamic section needs libQt6WebEngine*) or when it starts the program itself
(the executables or tests named on the command line), or when the sanitizer build left it
unbuilt for one of those reasons. Chromium inside the web engine is not built for the
sanitizers: its own allocator deletes with mismatched sizes and keeps memory to the end, so those
tests cannot run in the sanitizer build.
"""
import json
import os
import re
import subprocess
import sys


def links_web_engine(path, cache={}):
    if path not in cache:
        out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True).stdout
        cache[path] = "libQt6WebEngine" in out
    return cache[path]


def main():
    starts_program = set(sys.argv[1:])
    names = []
    for test in json.load(sys.stdin).get("tests", []):
        # A test without a command or with a missing executable is one the sanitizer build left
        # unbuilt for one of those reasons.
        command = test.get("command") or []
        exe = command[0] if command else ""
        if test["name"] in starts_program or os.path.basename(exe) in starts_program or (
                not exe or not os.path.exists(exe) or links_web_engine(exe)):
            names.append(test["name"])
    if names:
        print("^(" + "|".join(re.escape(n) for n in names) + ")$")


if __name__ == "__main__":
    main()
