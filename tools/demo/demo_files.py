#!/usr/bin/env python3
"""Writes the demo's wait list and sounds into a program folder: python3 demo_files.py FOLDER

MachiList.txt (CP932, as the program reads it): band, call, code, QTH fragment per line. The
records look for the stations the simulator's demo flow sends now and then (tools/sitesim/
demoflow.py), so that alerts come within a minute:
  a call sign, 50 MHz in JCC 1001, a place name (松本), 7 MHz in JCG 10001, and overseas
  stations signing "/JA" on the DX pages.
alert.wav: the alert sound (a two-tone chime), repeated while the alert pop-up is open.
arrival.wav: a short blip for the arrival sound, when the user turns it on.
"""

import math
import os
import struct
import sys
import wave

WAIT_LIST = [
    ",JA1QRV,,",
    "50,,1001,",
    ",,,松本",
    "7,,10001,",
    ",/JA,DX,",
]

RATE = 22050


def tone(frequencies, seconds, volume=0.3):
    """Samples of a sum of sines, faded out so that the sound ends softly."""
    count = int(RATE * seconds)
    samples = []
    for n in range(count):
        t = n / RATE
        fade = 1.0 - n / count
        value = sum(math.sin(2 * math.pi * f * t) for f in frequencies) / len(frequencies)
        samples.append(int(32767 * volume * fade * value))
    return samples


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "MachiList.txt"), "wb") as out:
        out.write("".join(line + "\r\n" for line in WAIT_LIST).encode("cp932"))
    write_wav(os.path.join(folder, "alert.wav"), tone([880, 1320], 0.35) + tone([660, 990], 0.5))
    write_wav(os.path.join(folder, "arrival.wav"), tone([1200], 0.12))


if __name__ == "__main__":
    main()
