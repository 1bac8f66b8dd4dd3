#!/usr/bin/env python3
"""Selects the rows the text tests compare against from the dumps of wintables.exe (run under
Wine in the current folder) and writes them to tests/data/text. JIS X 0212 characters come from
the C library's iconv. Usage: make_fixtures.py OUTDIR"""

import ctypes
import sys

out_dir = sys.argv[1]


def units(text):
    return ' '.join('%04X' % c for c in text) if text else '-'


def read_table(name):
    rows = {}
    for line in open(name):
        key, *rest = line.split()
        rows[key] = [int(u, 16) for u in rest]
    return rows


decode = read_table('cp932-decode.txt')
encode = {}
for line in open('cp932-encode.txt'):
    parts = line.split()
    if len(parts) == 2:
        encode[int(parts[0], 16)] = parts[1]


def is_lead(b):
    return 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC


def is_trail(b):
    return 0x40 <= b <= 0xFC and b != 0x7F


def cp932(hexbytes):
    data = bytes.fromhex(hexbytes)
    out, i = [], 0
    while i < len(data):
        if is_lead(data[i]) and i + 1 < len(data):
            out += decode['%02X%02X' % (data[i], data[i + 1])]
            i += 2
        else:
            out += decode['%02X' % data[i]]
            i += 1
    return out


# Decoding: every single byte, and the pairs of the rows worth watching: the symbol rows, the NEC
# row, the NEC-selected and IBM rows, the ends of the user-defined area.
with open(out_dir + '/cp932-decode.txt', 'w') as f:
    f.write('# CP932 bytes > UTF-16 units, as Windows decodes them\n')
    for b in range(256):
        f.write('%02X %s\n' % (b, units(decode['%02X' % b])))
    for lead in (0x81, 0x87, 0xED, 0xEE, 0xFA, 0xFB, 0xFC):
        for trail in range(256):
            if is_trail(trail):
                key = '%02X%02X' % (lead, trail)
                f.write('%s %s\n' % (key, units(decode[key])))
    for key in ('F040', 'F9FC'):
        f.write('%s %s\n' % (key, units(decode[key])))

# Encoding: the best fits (a character written as bytes that decode to another character) and the
# characters with several codes (which one Windows writes).
codes = {}
for key, text in decode.items():
    if len(text) == 1 and text[0] != 0x30FB and (len(key) == 4 or not is_lead(int(key, 16))):
        codes.setdefault(text[0], []).append(key)
with open(out_dir + '/cp932-encode.txt', 'w') as f:
    f.write('# UTF-16 unit > CP932 bytes Windows writes: best fits and characters with several codes\n')
    for c in sorted(encode):
        written = encode[c]
        if written == '3F' and c != 0x3F:
            continue
        if cp932(written) != [c] or len(codes.get(c, [])) > 1:
            f.write('%04X %s\n' % (c, written))

# Narrowing: every character CP932 text can hold that the Windows half-width mapping changes, with
# the result as it reads once written in CP932. A result CP932 cannot write at all (the half-width
# arrows, box line, square and circle) would come back as "?": the character is kept instead.
with open(out_dir + '/narrow.txt', 'w') as f:
    f.write('# UTF-16 unit > half-width result as read back from CP932 (Windows result)\n')
    for line in open('narrow.txt'):
        src, result = line.split(' > ')
        result = [int(u, 16) for u in result.split()]
        back = cp932(''.join(encode[c] for c in result))
        if 0x3F in back and 0x3F not in result:
            back = [int(src, 16)]
        f.write('%s %s (%s)\n' % (src, units(back), units(result)))

# EUC-JP: the one-byte kana, two-byte rows worth watching (through the Shift-JIS rewrite), and JIS
# X 0212 as iconv reads it.
libc = ctypes.CDLL('libc.so.6')
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 4
handle = libc.iconv_open(b'UTF-16LE', b'EUC-JP')


def iconv(data):
    libc.iconv(handle, None, None, None, None)
    src = ctypes.create_string_buffer(data, len(data))
    dst = ctypes.create_string_buffer(64)
    sp, sl = ctypes.c_void_p(ctypes.addressof(src)), ctypes.c_size_t(len(data))
    dp, dl = ctypes.c_void_p(ctypes.addressof(dst)), ctypes.c_size_t(64)
    r = libc.iconv(handle, ctypes.byref(sp), ctypes.byref(sl), ctypes.byref(dp), ctypes.byref(dl))
    if r == ctypes.c_size_t(-1).value or sl.value:
        return None
    raw = dst.raw[:64 - dl.value]
    return [int.from_bytes(raw[i:i + 2], 'little') for i in range(0, len(raw), 2)]


def sjis(l, t):
    s1 = (l + 1) // 2 + (48 if l <= 222 else 112)
    s2 = (t - 97 if t < 224 else t - 96) if l % 2 else t - 2
    return '%02X%02X' % (s1, s2)


euc20932 = read_table('eucjp-20932.txt')
with open(out_dir + '/eucjp.txt', 'w') as f:
    f.write('# EUC-JP bytes > UTF-16 units\n')
    for t in range(0xA1, 0xE0):
        f.write('8E%02X %s\n' % (t, units(euc20932['8E%02X' % t])))
    for l in (0xA1, 0xA2, 0xA4, 0xAD, 0xB0, 0xF4, 0xF5, 0xF9, 0xFA, 0xFB, 0xFC, 0xFE):
        for t in range(0xA1, 0xFF):
            f.write('%02X%02X %s\n' % (l, t, units(cp932(sjis(l, t)))))
    for l in range(0xA1, 0xFF):
        row = [(t, iconv(bytes([0x8F, l, t]))) for t in range(0xA1, 0xFF)]
        known = [t for t, text in row if text]
        picks = {0xA1, 0xFE} | ({known[0], known[-1]} if known else set())
        if l in (0xA2, 0xF3):
            picks = set(range(0xA1, 0xFF))
        for t, text in row:
            if t in picks:
                f.write('8F%02X%02X %s\n' % (l, t, units(text or [0x30FB])))
