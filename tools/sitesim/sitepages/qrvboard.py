"""The operator's QRV board: announcements newest first, sent in CP932. Each post carries a delete
checkbox with its post number, the poster's name and message in the chosen colour, and the date
and time in Japanese, closed by a comment:

  <input type="checkbox" name="del" value="123">123. <font color="0000ff">JA1XYZ&gt; 7012 JA1ABC
  JCC#1001 移動中</font> <font size=-1>(12月05日(土) 10時30分 <!-- 123 -->)</font><br>

The post form carries a hidden form code (name="code") that a post must send back.

Posting: POST to the board's address with comd=send, code, l_name, l_comt, l_col2 and l_delkey
adds a post on top; comd=delete with l_name (the post number) and the post's l_delkey removes it.
Both answer a short page; a refused request changes nothing.

Site name for /_sim/spots: "qrvboard"; entry fields: name, message (or freq, call, code, remarks
joined by blanks), colour ("0000ff"), date ("12月05日(土)"), time ("10時30分"), delkey.
"""

import datetime

from . import generator, handler, route, store
from .boardtext import START, board_html, page_bytes
from .formdata import form_fields
from .spotstore import SpotStore

PATH = "/qrvboard/board.cgi"
FORM_CODE = "Qb7x2K9m"  # mixed case: the program must send it back as served
WEEKDAYS = "月火水木金土日"
NAMES = ["JA1XYZ", "JH4ABC", "JR2KQT", "JA7FBZ", "JE1ZZZ", "JF3CCC"]
FREQS = ["7012", "14.025", "7.025", "１０１２０", "50.123", "21025", "3.530", "18080"]
CALLS = ["JA1ABC/1", "JH1OAY/1", "JA3CCC/3", "7K4VPR/4", "JF5LMP/5", "JE3VUN/8"]
CODES = ["JCC#1001", "JCG#10005", "AJA#100101", "", "JCC#2501"]
REMARKS = ["移動中", "CQ", "QRV", "599", "山頂から", ""]
COLOURS = ["000000", "ff0000", "0000ff", "ff00ff", "33cc33", "999999", "4b0082"]


def japanese_date(when):
    """("12月05日(土)", "10時30分") for a time."""
    return (when.strftime("%m月%d日") + "(%s)" % WEEKDAYS[when.weekday()], when.strftime("%H時%M分"))


def make_entry(i):
    date, time = japanese_date(START + datetime.timedelta(minutes=3 * i))
    parts = [FREQS[i % len(FREQS)], CALLS[i % len(CALLS)], CODES[i % len(CODES)], REMARKS[i % len(REMARKS)]]
    return {"name": NAMES[i % len(NAMES)], "message": " ".join(p for p in parts if p),
            "colour": COLOURS[i % len(COLOURS)], "date": date, "time": time, "delkey": "key%d" % i}


store("qrvboard", lambda: SpotStore(make_entry, first_serial=101, seed=30))


def message_of(e):
    if "freq" in e or "call" in e:
        parts = [e.get("freq", ""), e.get("call", ""), e.get("code", ""), e.get("remarks", "")]
        return " ".join(p for p in parts if p)
    return e.get("message", "")


def post_html(e):
    return ('<input type="checkbox" name="del" value="%d">%d. <font color="%s">%s&gt; %s</font> '
            '<font size=-1>(%s %s <!-- %d -->)</font><br>\r\n'
            % (e["serial"], e["serial"], e["colour"], board_html(e["name"]), board_html(message_of(e)),
               e["date"], e["time"], e["serial"]))


def page_text(entries, form_code=FORM_CODE):
    return ("<html><head><title>QRV情報掲示板</title></head>\r\n<body>\r\n<h3>QRV情報掲示板</h3>\r\n"
            '<form action="board.cgi" method="post"><input type="hidden" name="comd" value="send">'
            '<input type="hidden" name="code" value="%s">\r\n'
            'お名前 <input type="text" name="l_name" size="10"> 内容 <input type="text" name="l_comt" size="60"> '
            '削除キー <input type="password" name="l_delkey" size="8"> <input type="submit" value="書き込む">'
            "</form>\r\n<hr>\r\n"
            '<form action="board.cgi" method="post"><input type="hidden" name="comd" value="delete">\r\n'
            "%s</form>\r\n<hr>\r\n</body></html>\r\n"
            % (form_code, "".join(post_html(e) for e in entries)))


@generator("qrvboard.posts")
def board_page(sim, params):
    """Params: entries (how many of the newest are shown)."""
    return page_bytes(page_text(sim.store("qrvboard").newest(int(params.get("entries", 30)))))


route(PATH, "qrvboard.posts", entries=30)


def answer(text):
    html = ('<HTML><HEAD><TITLE>%s</TITLE></HEAD><BODY>%s<BR><A HREF="board.cgi">戻る</A></BODY></HTML>\r\n'
            % (text, text))
    return 200, "text/html; charset=Shift_JIS", html.encode("cp932")


@handler(PATH)
def board(sim, request):
    if request.method != "POST":
        return None
    fields = form_fields(request.body)
    posts = sim.store("qrvboard")
    if fields.get("comd") == "send":
        if fields.get("code") != FORM_CODE:
            return answer("フォームが古くなっています")
        if not (fields.get("l_name") and fields.get("l_comt") and fields.get("l_delkey")):
            return answer("お名前と内容と削除キーを入れてください")
        when = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=9)))
        date, time = japanese_date(when)
        colour = fields.get("l_col2") or "000000"
        posts.add(entries=[{"name": fields["l_name"], "message": fields["l_comt"], "colour": colour,
                            "date": date, "time": time, "delkey": fields["l_delkey"]}])
        return answer("書き込みました")
    if fields.get("comd") == "delete":
        number = fields.get("l_name", "")
        shown = [e for e in posts.newest(1000) if str(e["serial"]) == number]
        if not number.isdigit() or not shown or shown[0]["delkey"] != fields.get("l_delkey"):
            return answer("削除キーが違います")
        posts.delete(int(number))
        return answer("削除しました")
    return answer("コマンドが不正です")
