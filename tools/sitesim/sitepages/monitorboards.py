"""The three further pages of the board operator that the board monitors watch:

NEW board (/newboard/bbs.cgi), sent in EUC-JP; each post shows its title, poster and date, the
date followed by a comment:
  <b>移動のお知らせ</b> 投稿者：JA1XYZ 投稿日：2024/12/05(木) 10:30 <!-- 123 --><br>本文<hr>

Real-time BBS (/rtbbs/bbs.cgi) and AJAnet message board (/ajanet/board.cgi), in CP932; each post
opens with its delete checkbox:
  <input type="checkbox" name="del" value="123">123. JA1XYZ: 本文 (12/05 10:30)<br>

AJAnet posting: POST to the board address followed by "/" with comd=send, code=5tQm8XrZ,
m_id=boardid7, m_did (delete key), l_name, l_col2 and l_comt adds a post.

Site names for /_sim/spots: "newboard", "rtbbs", "ajanet"; entry fields: name, message, date,
time (and title on the NEW board).
"""

import datetime

from . import generator, handler, route, store
from .boardtext import START, board_html, page_bytes
from .formdata import form_fields
from .spotstore import SpotStore

NAMES = ["JA1XYZ", "JH4ABC", "JR2KQT", "JA7FBZ", "JE1ZZZ"]
MESSAGES = ["7012 JA1ABC/1 JCC#1001 移動中です", "本日 50MHz で QRV します", "ありがとうございました",
            "AJA 100101 から運用中", "コンディション良好です"]
TITLES = ["移動のお知らせ", "QRV 予定", "お礼", "運用報告"]
AJANET_CODE = "5tQm8XrZ"
WEEKDAYS = "月火水木金土日"


def make_entry(i):
    when = START + datetime.timedelta(minutes=5 * i)
    return {"name": NAMES[i % len(NAMES)], "message": MESSAGES[i % len(MESSAGES)], "title": TITLES[i % len(TITLES)],
            "date": when.strftime("%Y/%m/%d") + "(%s)" % WEEKDAYS[when.weekday()], "time": when.strftime("%H:%M"),
            "delkey": "key%d" % i}


for site in ("newboard", "rtbbs", "ajanet"):
    store(site, lambda: SpotStore(make_entry, first_serial=201, seed=15))


@generator("monitor.newboard")
def new_board(sim, params):
    posts = "".join('<b>%s</b> 投稿者：%s 投稿日：%s %s <!-- %d --><br>%s<hr>\r\n'
                    % (board_html(e["title"]), board_html(e["name"]), e["date"], e["time"], e["serial"],
                       board_html(e["message"]))
                    for e in sim.store("newboard").newest(int(params.get("entries", 15))))
    html = ('<html><head><meta http-equiv="Content-Type" content="text/html; charset=EUC-JP">'
            "<title>BBBs NEW掲示板</title></head>\r\n<body>\r\n<h3>BBBs NEW掲示板</h3><hr>\r\n%s</body></html>\r\n"
            % posts)
    return 200, "text/html; charset=EUC-JP", html.encode("euc_jp", errors="replace")


def checkbox_page(title, entries):
    posts = "".join('<input type="checkbox" name="del" value="%d">%d. %s: %s (%s %s)<br>\r\n'
                    % (e["serial"], e["serial"], board_html(e["name"]), board_html(e["message"]), e["date"][5:10],
                       e["time"])
                    for e in entries)
    return ("<html><head><title>%s</title></head>\r\n<body>\r\n<h3>%s</h3><hr>\r\n<form method=\"post\">\r\n"
            "%s</form><hr>\r\n</body></html>\r\n" % (title, title, posts))


@generator("monitor.rtbbs")
def realtime_bbs(sim, params):
    return page_bytes(checkbox_page("リアルタイムＢＢＳ", sim.store("rtbbs").newest(int(params.get("entries", 15)))))


@generator("monitor.ajanet")
def ajanet_board(sim, params):
    return page_bytes(checkbox_page("AJAnet伝言板", sim.store("ajanet").newest(int(params.get("entries", 15)))))


route("/newboard/bbs.cgi", "monitor.newboard")
route("/rtbbs/bbs.cgi", "monitor.rtbbs")
route("/ajanet/board.cgi", "monitor.ajanet")
route("/ajanet/board.cgi/", "monitor.ajanet")


def answer(text):
    html = "<HTML><HEAD><TITLE>%s</TITLE></HEAD><BODY>%s</BODY></HTML>\r\n" % (text, text)
    return 200, "text/html; charset=Shift_JIS", html.encode("cp932")


@handler("/ajanet/board.cgi/")
def ajanet_post(sim, request):
    if request.method != "POST":
        return None
    fields = form_fields(request.body)
    if fields.get("comd") != "send" or fields.get("code") != AJANET_CODE or fields.get("m_id") != "boardid7":
        return answer("フォームが正しくありません")
    if not (fields.get("l_name") and fields.get("l_comt") and fields.get("m_did")):
        return answer("お名前と内容と削除キーを入れてください")
    when = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=9)))
    sim.store("ajanet").add(entries=[{"name": fields["l_name"], "message": fields["l_comt"],
                                      "date": when.strftime("%Y/%m/%d"), "time": when.strftime("%H:%M"),
                                      "delkey": fields["m_did"]}])
    return answer("書き込みました")
