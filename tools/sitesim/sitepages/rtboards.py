"""The 50 MHz and 144 MHz real-time boards: entries as short paragraphs, newest first, sent in
CP932.

  <P><SMALL>(12/05 10:30) JA1XYZ</SMALL> <B>[５０．１５０]</B> JA1ABC JCC&nbsp;1001 59 QSB<BR>

The head in small print holds date, time and the reporter; the frequency stands in bold
brackets as typed (full-width digits included, or "↓" for a station that moved down), then the
call sign, an optional area code and the remarks.

Each page begins with "<html><head><title>" and the board's name ("６Ｍ ..." or "144Mhz ..."),
and nothing before the first entry holds "(": the first "(" of the page opens the newest entry.

Site names for /_sim/spots: "board50" and "board144"; entry fields: date, time, from, freq,
call, code ("JCC 1001", "JCG 20001" or ""), remarks.
"""

from . import generator, route, store
from .boardtext import message, page_bytes, posted_at
from .spotstore import SpotStore

REPORTERS = ["JA1XYZ", "JH4ABC", "JA7FBZ", "JE1ZZZ", "JR2KQT", "JF3CCC"]
CALLS = ["JA1ABC", "JR2KQT/2", "JA6AAA", "ＪＡ８ＸＸＸ", "JH1BBB/1", "JA4DDD", "JA0EEE",
         "7K1MAG/3", "JA9FFF"]
CODES = ["JCC 1001", "JCG 20001", "JCG 43002", "", "JCC 1305", "JCC 3401", "JCG 09001"]
REMARKS = ["59 QSB", "FT8 R&R", "", "移動    ＱＲＶ Ｅｓ", "CQ CQ", "<5/9>", "SSB", "ＣＷ　５９９"]
BOARDS = {
    "board50": {"title": "６Ｍ リアルタイム情報", "cgi": "rt50.cgi",
                "freqs": ["５０．１５０", "50.210", "50.110", "５０．２５０", "50.140", "50.300"],
                "moved": "QSY 50.230 CQ"},
    "board144": {"title": "144Mhz リアルタイム情報", "cgi": "rt144.cgi",
                 "freqs": ["１４４．２００", "144.360", "145.000", "１４４．１００", "144.050",
                           "144.230"],
                 "moved": "QSY 144.180 CQ"},
}


def entry_maker(board):
    def make(i):
        date, time = posted_at(i)
        entry = {"date": date, "time": time, "from": REPORTERS[i % len(REPORTERS)],
                 "freq": board["freqs"][i % len(board["freqs"])], "call": CALLS[i % len(CALLS)],
                 "code": CODES[i % len(CODES)], "remarks": REMARKS[i % len(REMARKS)]}
        if i % 7 == 3:  # now and then a station moved down
            entry.update(freq="↓", code="", remarks=board["moved"])
        return entry
    return make


for name, board in BOARDS.items():
    store(name, lambda board=board: SpotStore(entry_maker(board), first_serial=1))


def entry_html(e):
    return "<P><SMALL>(%s %s) %s</SMALL> <B>[%s]</B> %s<BR>\r\n" % (
        e["date"], e["time"], e["from"], e["freq"], message(e))


@generator("board.realtime")
def board_page(sim, params):
    """Params: board ("board50" or "board144"), entries (how many of the newest)."""
    board = BOARDS[params.get("board", "board50")]
    entries = sim.store(params.get("board", "board50")).newest(int(params.get("entries", 20)))
    text = ("<html><head><title>%s</title></head>\r\n<body bgcolor=\"#FFFFFF\">\r\n"
            "<h3>%s</h3>\r\n"
            "<form action=\"%s\" method=\"post\">名前 <input type=\"text\" name=\"n\" size=\"10\"> "
            "周波数・コール・JCC/JCG・内容 <input type=\"text\" name=\"m\" size=\"60\"> "
            "<input type=\"submit\" value=\"書き込む\"></form>\r\n<hr>\r\n%s<hr>\r\n</body></html>\r\n"
            % (board["title"], board["title"], board["cgi"],
               "".join(entry_html(e) for e in entries)))
    return page_bytes(text)


route("/board50/rt50.cgi", "board.realtime", board="board50", entries=20)
route("/board144/rt144.cgi", "board.realtime", board="board144", entries=20)
