"""The CW portable-operation board: announcements newest first, sent in CP932.

  <p><small class="new">12/05 10:30</small> <b class="name">JA1XYZ</b> : ７０２５．０ JA1ABC/1 JCC&nbsp;1001 TNX<br>

The newest entries are marked class "new", the older ones class "std". The frequency is written
as typed: full-width digits, or a word instead of a number ("明日", "QRT") for an announcement
without a frequency. The call sign may be missing, so that the area code comes right after the
frequency.

Site name for /_sim/spots: "cwboard"; entry fields: date, time, from, freq, call, code
("JCC 1001", "JCG 10005" or ""), remarks, class ("new" or "std"; when absent, the page's newest
entries are "new").
"""

from . import generator, route, store
from .boardtext import board_html, message, page_bytes, posted_at
from .spotstore import SpotStore

REPORTERS = ["JA1XYZ", "JH4ABC", "JR2KQT", "JA7FBZ", "JE1ZZZ", "JF3CCC"]
FREQS = ["７０２５．０", "7012.5", "7003.0", "10.118", "7021.0", "14.052", "7014.0", "7030.5",
         "18.085", "７００７．０"]
CALLS = ["JA1ABC/1", "", "JA7FBZ/7", "JA3CCC/3", "JA1ABC/1", "JA4DDD/4", "JA2EEE/2",
         "JA7FFF/7", "ＪＡ１ＧＧＧ／１"]
CODES = ["JCC 1001", "JCC 2005", "JCG 10005", "JCC 2501", "JCC 1305", "JCG 35002", "JCC 2101"]
REMARKS = ['TNX "FB"', "QRV NOW", "", "CQ", "599", "QSB", "<QRP>", "QRX 10"]
NO_FREQ = ["明日", "QRT", "未定"]


def make_entry(i):
    date, time = posted_at(i)
    entry = {"date": date, "time": time, "from": REPORTERS[i % len(REPORTERS)],
             "freq": FREQS[i % len(FREQS)], "call": CALLS[i % len(CALLS)],
             "code": CODES[i % len(CODES)], "remarks": REMARKS[i % len(REMARKS)]}
    if i % 5 == 2:  # an announcement without a frequency
        entry.update(freq=NO_FREQ[i % len(NO_FREQ)], code="", remarks="移動予定")
    return entry


store("cwboard", lambda: SpotStore(make_entry, first_serial=1))


def entry_html(e, new):
    kind = e.get("class") or ("new" if new else "std")
    return ('<p><small class="%s">%s %s</small> <b class="name">%s</b> : %s %s<br>\r\n'
            % (kind, e["date"], e["time"], board_html(e["from"]), board_html(e["freq"]),
               message(e)))


@generator("board.cw")
def board_page(sim, params):
    """Params: entries (how many of the newest), new (how many of them are marked new)."""
    entries = sim.store("cwboard").newest(int(params.get("entries", 30)))
    new = int(params.get("new", 4))
    text = ("<html><head><title>CW移動運用情報</title>\r\n"
            "<style>.new{color:red} .std{color:black}</style></head>\r\n<body>\r\n"
            "<h3>CW移動運用情報</h3>\r\n"
            "<form action=\"cwido.cgi\" method=\"post\">名前 <input type=\"text\" name=\"n\" size=\"10\"> "
            "内容 <input type=\"text\" name=\"m\" size=\"60\"> "
            "<input type=\"submit\" value=\"書き込む\"></form>\r\n<hr>\r\n%s<hr>\r\n</body></html>\r\n"
            % "".join(entry_html(e, i < new) for i, e in enumerate(entries)))
    return page_bytes(text)


route("/cwboard/cwido.cgi", "board.cw", entries=30, new=4)
