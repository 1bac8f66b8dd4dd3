"""The operator's SSB board: another board software than the QRV board. Posts newest first, one a
line, each opening with its number in brackets and closing with its date and time in small print:

  <font color="#0000ff">[123] JA1XYZ&gt; 7012 JA1ABC JCC#1001 移動中 <small>[12/05 10:30]</small></font><br>

A paging button under the posts offers the next page ("次の20件"); its number is how many posts a
page shows. The board is addressed as /ssbboard/?<letter><board id> (the board id "ssb" here).

Posting: POST to the board address followed by "/" with id, a=w, del (delete key), nm, cl
(colour index 0..6) and msg adds a post; nb (post number), dk (delete key), id and a=d removes it.
Both answer a short page; a refused request changes nothing.

Site name for /_sim/spots: "ssbboard"; entry fields: name, message (or freq, call, code, remarks
joined by blanks), colour (0..6), date ("12/05"), time ("10:30"), delkey.
Page params: entries (posts shown, default 20), paging (the button's number, 0 for no button).
"""

import datetime

from . import generator, handler, route, store
from .boardtext import START, board_html, page_bytes
from .formdata import form_fields
from .spotstore import SpotStore

PATH = "/ssbboard/"
BOARD_ID = "ssb"
NAMES = ["JA1XYZ", "JH4ABC", "JR2KQT", "JA7FBZ", "JE1ZZZ"]
FREQS = ["7065", "14.250", "21.300", "50.150", "144.250", "430.100", "abc"]
CALLS = ["JA1ABC/1", "JH1OAY/1", "JA3CCC/3", "7K4VPR/4", "JF5LMP/5", "KH6XYZ"]
CODES = ["JCC#1001", "JCG#10005", "AJA#100101", "", "JCC#2501"]
REMARKS = ["移動中", "CQ", "QRV", "59", "山頂から", ""]
COLOURS = ["#000000", "#ff0000", "#0000ff", "#ff00ff", "#33cc33", "#999999", "#4b0082"]


def make_entry(i):
    when = START + datetime.timedelta(minutes=4 * i)
    parts = [FREQS[i % len(FREQS)], CALLS[i % len(CALLS)], CODES[i % len(CODES)], REMARKS[i % len(REMARKS)]]
    return {"name": NAMES[i % len(NAMES)], "message": " ".join(p for p in parts if p), "colour": i % 7,
            "date": when.strftime("%m/%d"), "time": when.strftime("%H:%M"), "delkey": "key%d" % i}


store("ssbboard", lambda: SpotStore(make_entry, first_serial=501, seed=30))


def message_of(e):
    if "freq" in e or "call" in e:
        parts = [e.get("freq", ""), e.get("call", ""), e.get("code", ""), e.get("remarks", "")]
        return " ".join(p for p in parts if p)
    return e.get("message", "")


def text_html(text):
    """Typed brackets are written as references, so that only the board's own open a post."""
    return board_html(text).replace("[", "&#91;").replace("]", "&#93;")


def post_html(e):
    return ('<font color="%s">[%d] %s&gt; %s <small>[%s %s]</small></font><br>\r\n'
            % (COLOURS[int(e["colour"]) % 7], e["serial"], text_html(e["name"]), text_html(message_of(e)),
               e["date"], e["time"]))


def page_text(entries, paging):
    button = ('<form action="./" method="get"><input type="submit" value="次の%d件"></form>\r\n' % paging
              if paging else "")
    return ("<html><head><title>SSB QRV情報掲示板</title></head>\r\n<body>\r\n<h3>SSB QRV情報掲示板</h3>\r\n"
            "<hr>\r\n%s<hr>\r\n%s</body></html>\r\n"
            % ("".join(post_html(e) for e in entries), button))


@generator("ssbboard.posts")
def board_page(sim, params):
    paging = int(params.get("paging", 20))
    entries = int(params.get("entries", paging or 10))
    return page_bytes(page_text(sim.store("ssbboard").newest(entries), paging))


route(PATH, "ssbboard.posts", paging=20)


def answer(text):
    html = "<HTML><HEAD><TITLE>%s</TITLE></HEAD><BODY>%s</BODY></HTML>\r\n" % (text, text)
    return 200, "text/html; charset=Shift_JIS", html.encode("cp932")


@handler(PATH)
def board(sim, request):
    if request.method != "POST":
        return None
    fields = form_fields(request.body)
    posts = sim.store("ssbboard")
    if fields.get("id") != BOARD_ID:
        return answer("掲示板がありません")
    if fields.get("a") == "w":
        if not (fields.get("nm") and fields.get("msg") and fields.get("del")):
            return answer("名前と内容と削除キーを入れてください")
        when = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=9)))
        posts.add(entries=[{"name": fields["nm"], "message": fields["msg"], "colour": int(fields.get("cl") or 0),
                            "date": when.strftime("%m/%d"), "time": when.strftime("%H:%M"),
                            "delkey": fields["del"]}])
        return answer("書き込みました")
    if fields.get("a") == "d":
        number = fields.get("nb", "")
        shown = [e for e in posts.newest(1000) if str(e["serial"]) == number]
        if not number.isdigit() or not shown or shown[0]["delkey"] != fields.get("dk"):
            return answer("削除キーが違います")
        posts.delete(int(number))
        return answer("削除しました")
    return answer("コマンドが不正です")
