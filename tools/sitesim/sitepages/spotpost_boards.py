"""Posting to the domestic boards (CW board, 50 MHz and 144 MHz real-time boards): a POST to the
board's own address with "n=" (name) and "&m=" (message) posts, "u=ok" takes the last post back.
The bodies are CP932 form data.

After a post, until it is taken back, the board page carries the undo form
  <INPUT TYPE="HIDDEN" NAME="u" VALUE="ok"><INPUT TYPE="SUBMIT" VALUE="元に戻す">
before its "</BODY>". The board pages themselves come from the board page modules; this module
only adds the form to whatever page the board path serves.
"""

from . import handler, store
from .formdata import form_fields

BOARDS = {"/cwboard/cwido.cgi": "cwido.cgi", "/board50/rt50.cgi": "rt50.cgi",
          "/board144/rt144.cgi": "rt144.cgi"}


class UndoMarks:
    """The boards whose last post can still be taken back."""

    def __init__(self):
        self.paths = set()


store("boards.undo", UndoMarks)


def undo_form(path):
    return ('<FORM METHOD="POST" ACTION="%s"><INPUT TYPE="HIDDEN" NAME="u" VALUE="ok">'
            '<INPUT TYPE="SUBMIT" VALUE="元に戻す"></FORM>\r\n' % BOARDS[path]).encode("cp932")


def answer(text, path):
    html = ('<HTML><HEAD><TITLE>%s</TITLE></HEAD><BODY>%s<BR><A HREF="%s">戻る</A></BODY></HTML>\r\n'
            % (text, text, BOARDS[path]))
    return 200, "text/html; charset=Shift_JIS", html.encode("cp932")


@handler(*BOARDS)
def board(sim, request):
    marks = sim.store("boards.undo")
    if request.method == "POST":
        fields = form_fields(request.body)
        with sim.lock:
            if fields.get("u") == "ok":
                marks.paths.discard(request.path)
                return answer("取り消しました", request.path)
            if fields.get("n") and fields.get("m"):
                marks.paths.add(request.path)
                return answer("書き込みました", request.path)
        return answer("名前とメッセージを入れてください", request.path)
    status, content_type, data = request.page()
    with sim.lock:
        marked = request.path in marks.paths
    if status != 200 or not marked:
        return status, content_type, data
    end = data.upper().rfind(b"</BODY>")
    if end < 0:
        end = len(data)
    return status, content_type, data[:end] + undo_form(request.path) + data[end:]
