"""DX Summit: the latest DX spots as fixed-width lines in a <PRE> block, newest first.

Columns of a line (1-based, with the link read as its text and references as characters):
reporter 1-8 (a link to the spotter's page), frequency 10-17 (right-aligned), call sign 19-29,
remarks 31-60, time and date 61-71 ("0956 12 May").

Site name for /_sim/spots: "dxsummit"; spot fields: from, freq, call, remarks, time, date.
"""

from . import generator, route, store
from .dxtext import blank_link, dx_field, refresh_meta
from .spotstore import SpotStore

REPORTERS = ["JR2KQT", "JA7FBZ", "W1AW", "DL5XX", "JA1XYZ", "JH4ABC", "G4ABC", "VK2DX",
             "JE1ZZZ"]
CALLS = ["ZL7A", "FO/JA1XYZ", "VP8LP", "T32AZ", "KH0/JA2ABC", "9M2TO", "E51DWC", "A35JP",
         "VP2V/W5GI", "ZS8Z", "CE0Y/SP9", "HK0/DL1ABC", "3D2AG"]
FREQS = ["7005.5", "28495.0", "50313.0", "10104.5", "18075.0", "14025.0", "21074.0",
         "144174.0", "3525.0"]
REMARKS = ["SSB 5/9 JA", "QSX 7008", "TNX QSO", "RTTY +10", "EU +JA", "CQ <JA>", "CW UP 1",
           "FT8 -12dB", "QSL via JA1XYZ", ""]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


def make_spot(i):
    minutes = 8 * 60 + i * 2
    return {"from": REPORTERS[i % len(REPORTERS)], "freq": FREQS[i % len(FREQS)],
            "call": CALLS[i % len(CALLS)], "remarks": REMARKS[i % len(REMARKS)],
            "time": "%02d%02d" % (minutes // 60 % 24, minutes % 60),
            "date": "%2d %s" % (12 + minutes // (24 * 60), MONTHS[4])}


store("dxsummit", lambda: SpotStore(make_spot, first_serial=1))


def line(spot):
    reporter = spot["from"][:8]
    return (blank_link("/dx/" + reporter, reporter) + " " * (9 - len(reporter))
            + dx_field(spot["freq"], 8, right=True) + " " + dx_field(spot["call"], 11) + " "
            + dx_field(spot["remarks"], 30) + spot["time"][:4].ljust(4) + " " + spot["date"][:6])


@generator("dxsummit.spots")
def spots_page(sim, params):
    """Params: lines (how many of the newest spots), refresh (seconds after which the page
    reloads itself)."""
    entries = sim.store("dxsummit").newest(int(params.get("lines", 25)))
    # One LF after <PRE>: the first line starts right after it.
    text = ("<HTML><HEAD>%s<TITLE>DX Summit</TITLE></HEAD>\n<BODY>\n<PRE>\n%s\n</PRE>\n"
            "</BODY></HTML>\n" % (refresh_meta(params), "\n".join(line(e) for e in entries)))
    return 200, "text/html; charset=Shift_JIS", text.encode("cp932", errors="replace")


route("/dxsummit/dx15.html", "dxsummit.spots", lines=25)
