"""J-Cluster: spot pages in the tag-stream format, sent in CP932.

Each spot is one block, newest first:
  <LineStart><!--SERIAL--></LineStart> ... <Date>YYYY/MM/DD</Date> <Time>HH:MM</Time> ...
  <Freq>..</Freq> <CallSignTo>..</CallSignTo> <QTH>..</QTH> <QTHName>..</QTHName> <Mode>..</Mode>
  <Comments>..</Comments> <CallSignFrom>..</CallSignFrom> ... <LineEnd>
An administrator announcement carries <ANNAUNCE> and its text with <BR> line breaks.
"""

from . import generator, route, store
from .spotstore import SpotStore

CALLS = ["JA1ABC", "JH2XYZ", "JR3QHS", "JE4KQT", "JA5FBZ", "JF6LIU", "JO7KMB", "JK8NIP",
         "JA9CCG", "JD1BMH", "JA0DET", "7K1MAG"]
PLACES = [("1001", "東京都千代田区", "Chiyoda-ku, Tokyo"),
          ("10001", "北海道石狩郡", "Ishikari-gun, Hokkaido"),
          ("2702", "大阪府堺市", "Sakai-shi, Osaka"),
          ("0814", "福岡県北九州市", "Kitakyushu-shi, Fukuoka"),
          ("123456", "長野県松本市中央", "Chuo, Matsumoto-shi"),
          ("1103", "神奈川県横浜市", "Yokohama-shi, Kanagawa")]
FREQS = ["7025.5", "14195.0", "21022.0", "50150.0", "144300.0", "3530.0", "10105.0"]
MODES = ["CW", "SSB", "FM", "FT8", "RTTY"]
REMARKS = [("移動運用中", "portable"), ("QSL via JARL", "QSL via JARL"), ("599 TNX", "599 TNX"),
           ("山頂から", "from summit"), ("", "")]
REPORTERS = ["JA1XYZ", "JG3ABC", "JN6DEF", "JL2RST"]


def make_spot(i):
    place = PLACES[i % len(PLACES)]
    remark = REMARKS[i % len(REMARKS)]
    minute = (i * 3) % 60
    hour = (9 + i * 3 // 60) % 24
    return {"date": "2024/05/12", "time": "%02d:%02d" % (hour, minute),
            "freq": FREQS[i % len(FREQS)], "call": CALLS[i % len(CALLS)],
            "qth": place[0], "qthname": place[1], "qthname_en": place[2],
            "mode": MODES[i % len(MODES)], "comments": remark[0], "comments_en": remark[1],
            "from": REPORTERS[i % len(REPORTERS)]}


store("jcluster", lambda: SpotStore(make_spot))


def block(spot, english):
    serial = "<LineStart><!--%d--></LineStart>" % spot["serial"]
    when = "<TD><Date>%s</Date> <Time>%s</Time></TD>" % (spot["date"], spot["time"])
    if spot.get("announce") is not None:
        return ("%s<TR>%s<TD COLSPAN=6><ANNAUNCE>%s</TD><TD><CallSignFrom>%s</CallSignFrom></TD>"
                "</TR><LineEnd>\r\n" % (serial, when, spot["announce"], spot["from"]))
    name = spot["qthname_en"] if english else spot["qthname"]
    comments = spot["comments_en"] if english else spot["comments"]
    return ("%s<TR>%s<TD><Freq>%s</Freq></TD><TD><CallSignTo>%s</CallSignTo></TD>"
            "<TD><QTH>%s</QTH></TD><TD><QTHName>%s</QTHName></TD><TD><Mode>%s</Mode></TD>"
            "<TD><Comments>%s</Comments></TD><TD><CallSignFrom>%s</CallSignFrom></TD></TR>"
            "<LineEnd>\r\n" % (serial, when, spot["freq"], spot["call"], spot["qth"], name,
                               spot["mode"], comments, spot["from"]))


def head(title, english, refresh=0):
    charset = "" if english else '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=Shift_JIS">'
    if refresh:  # the page reloads itself every so many seconds
        charset += '<META HTTP-EQUIV="Refresh" CONTENT="%d">' % refresh
    return "<HTML><HEAD>%s<TITLE>%s</TITLE></HEAD>\r\n<BODY>\r\n" % (charset, title)


def page(title, body, english, refresh=0):
    return head(title, english, refresh) + body + "</BODY></HTML>\r\n"


def html(text):
    return 200, "text/html; charset=Shift_JIS", text.encode("cp932", errors="replace")


@generator("jcluster.spots")
def spots_page(sim, params):
    """Params: blocks (how many of the newest spots), english, announce (a pinned announcement
    text shown first with an older serial), cut (end the page inside the last block), refresh
    (seconds after which the page reloads itself)."""
    english = bool(params.get("english"))
    entries = sim.store("jcluster").newest(int(params.get("blocks", 30)))
    if params.get("announce"):
        entries.insert(0, {"serial": sim.store("jcluster").lowest_serial(), "date": "2024/05/01",
                           "time": "00:00", "announce": params["announce"], "from": "JCLUSTER"})
    title = "J-Cluster Spots" if english else "J-Cluster スポット情報"
    rows = "".join(block(e, english) for e in entries)
    if params.get("cut") and entries:
        # The answer stops halfway through the last block: after its frequency, before <LineEnd>.
        last = block(entries[-1], english)
        cut = last.find("</Freq>")
        cut = cut + len("</Freq>") if cut >= 0 else len(last) // 2
        rows = rows[:-len(last)] + last[:cut]
        return html(head(title, english) + "<TABLE>\r\n" + rows)
    return html(page(title, "<TABLE>\r\n" + rows + "</TABLE>\r\n", english,
                     int(params.get("refresh", 0))))


@generator("jcluster.top")
def top_page(sim, params):
    links = ('<A HREF="spot.html">スポット情報</A><BR>\r\n'
             '<A HREF="spoteng.html">Spots (English)</A><BR>\r\n'
             '<A HREF="search.asp">検索</A><BR>\r\n')
    return html(page("J-Cluster トップ", links, False))


@generator("jcluster.asp")
def asp_page(sim, params):
    """An active page of the site: a search form with the newest spots below it."""
    entries = sim.store("jcluster").newest(int(params.get("blocks", 10)))
    form = '<FORM ACTION="search.asp"><INPUT TYPE="TEXT" NAME="CallSignTo"><INPUT TYPE="SUBMIT" VALUE="検索"></FORM>\r\n'
    rows = "".join(block(e, False) for e in entries)
    return html(page("J-Cluster 検索", form + "<TABLE>\r\n" + rows + "</TABLE>\r\n", False))


route("/jcluster/", "jcluster.top")
route("/jcluster/index.html", "jcluster.top")
route("/jcluster/spot.html", "jcluster.spots", blocks=30)
route("/jcluster/spoteng.html", "jcluster.spots", blocks=30, english=True)
route("/jcluster/spot3.html", "jcluster.spots", blocks=3)
route("/jcluster/spot25.html", "jcluster.spots", blocks=25)
route("/jcluster/spot30.html", "jcluster.spots", blocks=30)
route("/jcluster/spotqtc.html", "jcluster.spots", blocks=25,
      announce="管理者より<BR>本日２２時からサーバの保守を行います。<BR>ご協力をお願いします。")
route("/jcluster/spotcut.html", "jcluster.spots", blocks=12, cut=True)
route("/jcluster/search.asp", "jcluster.asp")
