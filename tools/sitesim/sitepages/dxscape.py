"""DXSCAPE: the latest DX spots as fixed-width lines in a <PRE> block, newest first.

Columns of a line (1-based): call sign 1-13 (a link to the site's call lookup), time 14-18,
frequency 19-27, remarks 29-59, reporter from 60. Signs and angle brackets in the remarks are
written as references ("&#043;", "&#045;", "&lt;", "&gt;"); the columns count them as one character.

Site name for /_sim/spots: "dxscape" (both pages); spot fields: call, time, freq, remarks, from.
"""

from . import generator, route, store
from .dxtext import blank_link, dx_field, refresh_meta
from .spotstore import SpotStore

CALLS = ["VK9DX", "3D2AG", "ZL7A", "FO/JA1XYZ", "VP8LP", "T32AZ", "KH0/JA2ABC", "9M2TO",
         "E51DWC", "A35JP"]
FREQS = ["14025.0", "21074.0", "7005.5", "28495.0", "50313.0", "10104.5", "18075.0"]
REMARKS = ["CW UP 1", "FT8 -12dB", "SSB 5/9 JA", "QSX 7008", "TNX QSO", "RTTY", "EU +JA",
           "CQ <JA> 599"]
REPORTERS = ["JA1XYZ", "JH4ABC", "JR2KQT", "JA7FBZ", "JE1ZZZ"]


def make_spot(i):
    minute = (i * 2) % 60
    hour = (8 + i * 2 // 60) % 24
    return {"call": CALLS[i % len(CALLS)], "time": "%02d%02dZ" % (hour, minute),
            "freq": FREQS[i % len(FREQS)], "remarks": REMARKS[i % len(REMARKS)],
            "from": REPORTERS[i % len(REPORTERS)]}


store("dxscape", lambda: SpotStore(make_spot, first_serial=1))


def line(spot):
    call = spot["call"]
    link = blank_link("webjump.cgi?call=" + call, call)
    return (link + " " * max(1, 13 - len(call)) + spot["time"][:5].ljust(5)
            + spot["freq"].rjust(9)[:9] + " "
            + dx_field(spot["remarks"], 31, plus="&#043;", minus="&#045;") + spot["from"])


@generator("dxscape.spots")
def spots_page(sim, params):
    """Params: lines (how many of the newest spots), region (title text), refresh (seconds after
    which the page reloads itself)."""
    entries = sim.store("dxscape").newest(int(params.get("lines", 25)))
    body = "\n".join(line(e) for e in entries)
    text = ("<HTML><HEAD>%s<TITLE>DXSCAPE %s</TITLE></HEAD>\n<BODY><CENTER>\n<PRE>\n%s\n</PRE>\n"
            "</CENTER></BODY></HTML>\n" % (refresh_meta(params), params.get("region", "WW"), body))
    return 200, "text/html; charset=Shift_JIS", text.encode("cp932", errors="replace")


route("/dxscape/ww25.html", "dxscape.spots", lines=25, region="WW")
route("/dxscape/ja25.html", "dxscape.spots", lines=25, region="JA")
