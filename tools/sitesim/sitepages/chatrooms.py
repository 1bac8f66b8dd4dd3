"""The two chat services of the operator's chat room, under /chat1/ and /chat2/:

  chat1.cgi?jx2bbb                   the room page (its log in a frame-like block)
  chat_a.cgi?room=jx2bbb             the message log, newest first, each message after an <hr>:
                                     <hr><font color="#0000ff"><b>JA1XYZ</b> &gt; こんにちは
                                     <small>(12/05 10:30)</small></font><br>
  chat_a.cgi?room=jx2bbb&mode=form   the entry form, with the user's chat name:
                                     <b>おなまえ</b> <input type="text" name="name" value="JA1XYZ">
  chat_a.cgi (POST)                  room, mode=bye, name: signs the user out

Site names for /_sim/spots: "chat1", "chat2"; entry fields: name, message, time.
Page params of chat_a.cgi: name (the chat name on the entry form; "" for a form without the field).
"""

import datetime

from . import generator, handler, route, store
from .boardtext import START, board_html, page_bytes
from .formdata import form_fields
from .spotstore import SpotStore

NAMES = ["JA1XYZ", "JH4ABC", "JR2KQT", "JA7FBZ"]
MESSAGES = ["こんばんは", "7MHz 開けてますね", "おつかれさまです", "明日は移動します", "QSO ありがとうございました"]


def make_entry(i):
    when = START + datetime.timedelta(minutes=2 * i)
    return {"name": NAMES[i % len(NAMES)], "message": MESSAGES[i % len(MESSAGES)], "time": when.strftime("%m/%d %H:%M")}


for service in ("chat1", "chat2"):
    store(service, lambda: SpotStore(make_entry, first_serial=1, seed=8))


def log_html(entries):
    return "".join('<hr><font color="#0000ff"><b>%s</b> &gt; %s <small>(%s)</small></font><br>\r\n'
                   % (board_html(e["name"]), board_html(e["message"]), e["time"]) for e in entries)


@generator("chat.room")
def room_page(sim, params):
    service = params["service"]
    html = ("<html><head><title>BBB's ChatRoom</title></head><body>\r\n<h3>JX2BBB チャットルーム (%s)</h3>\r\n"
            "%s<hr></body></html>\r\n" % (service, log_html(sim.store(service).newest(20))))
    return page_bytes(html)


@generator("chat.log")
def log_page(sim, params):
    return page_bytes("<html><body>\r\n%s</body></html>\r\n" % log_html(sim.store(params["service"]).newest(20)))


for service in ("chat1", "chat2"):
    route("/%s/chat1.cgi" % service, "chat.room", service=service)
    route("/%s/chat_a.cgi" % service, "chat.log", service=service, name="JA1XYZ")


@handler("/chat1/chat_a.cgi", "/chat2/chat_a.cgi")
def chat_a(sim, request):
    query = form_fields(request.query)
    if request.method == "GET" and query.get("mode") == "form":
        name = request.params.get("name", "")
        field = ('<b>おなまえ</b> <input type="text" name="name" value="%s">' % board_html(name)) if name else ""
        return page_bytes('<html><body><form action="chat_a.cgi" method="post">%s '
                          '<input type="text" name="comment"></form></body></html>\r\n' % field)
    if request.method == "POST":
        fields = form_fields(request.body)
        if fields.get("mode") == "bye":
            return page_bytes("<html><body>%s さんが退室しました</body></html>\r\n" % board_html(fields.get("name", "")))
    return None
