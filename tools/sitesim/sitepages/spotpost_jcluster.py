"""J-Cluster spot post and withdrawal: GET "/jcv.asp" with the query keys CallSignFrom, QTHFrom,
CallSignTo, Freq, OperationMode, Mode, QTH, Comments and Menu ("SUBMIT" or "DELETE"), CP932.

A post accepted adds a spot on top of the J-Cluster spot pages; a withdrawal removes the newest
spot of that reporter and call. A refusal is told to the test through the control interface:
POST /_sim/page {path: "/jcluster/jcv.asp", kind: "jcluster.jcv", params: {error: TEXT}}; the
answer then carries TEXT between the first "<BR>" and the "<INPUT" of its back button, as the
server's refusals do, and nothing is added.
"""

import time

from . import generator, handler, route
from .formdata import form_fields

PATH = "/jcluster/jcv.asp"
# The mode list of the posting form; the query carries the list index.
MODES = ["", "SSB", "CW", "FM", "AM", "RTTY", "PSK", "SSTV", "WS", "WiRES", "ATV", "BEACON",
         "TV Stn"]


def html(text):
    return 200, "text/html; charset=Shift_JIS", text.encode("cp932", errors="replace")


@generator("jcluster.jcv")
def jcv_answer(sim, params):
    head = "<HTML><HEAD><TITLE>J-Cluster 投稿</TITLE></HEAD>\r\n<BODY>"
    if params.get("error"):
        return html(head + "投稿できませんでした<BR>%s<BR><BR>"
                    '<INPUT TYPE="BUTTON" VALUE="戻る" onClick="history.back()"></BODY></HTML>\r\n'
                    % params["error"])
    return html(head + '受け付けました。<BR><A HREF="spot.html">スポット情報へ</A></BODY></HTML>\r\n')


def mode_name(index_text):
    try:
        return MODES[int(index_text)]
    except (ValueError, IndexError):
        return ""


@handler(PATH)
def jcv(sim, request):
    if request.params.get("error"):
        return None
    fields = form_fields(request.query)
    store = sim.store("jcluster")
    menu = fields.get("Menu", "")
    if menu == "SUBMIT" and fields.get("CallSignTo") and fields.get("Freq"):
        store.add(entries=[{"date": time.strftime("%Y/%m/%d"), "time": time.strftime("%H:%M"),
                            "freq": fields["Freq"], "call": fields["CallSignTo"],
                            "qth": fields.get("QTH", ""), "qthname": "", "qthname_en": "",
                            "mode": mode_name(fields.get("Mode", "")),
                            "comments": fields.get("Comments", ""),
                            "comments_en": fields.get("Comments", ""),
                            "from": fields.get("CallSignFrom", "")}])
    elif menu == "DELETE":
        for spot in store.newest(1000):
            if spot.get("call") == fields.get("CallSignTo") and spot.get("from") == fields.get("CallSignFrom"):
                store.delete(spot["serial"])
                break
    return None


route(PATH, "jcluster.jcv")
