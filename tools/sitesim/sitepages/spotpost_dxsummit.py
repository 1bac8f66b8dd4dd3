"""DX Summit spot form: "cgi-bin/spotin2.sh" takes a POST of mycall, dxcall, freq and info
(CP932 form data) ending in "&Submit!". The answer is a short page the program does not read."""

from . import generator, handler, route
from .formdata import form_fields

PATH = "/dxsummit/cgi-bin/spotin2.sh"


def page(text):
    html = ("<HTML><HEAD><TITLE>DX Summit spot</TITLE></HEAD><BODY><P>%s</P>"
            '<P><A HREF="../dx15.html">Back</A></P></BODY></HTML>\r\n' % text)
    return 200, "text/html", html.encode("cp932", errors="replace")


@generator("dxsummit.spotin")
def spot_form(sim, params):
    return page("Spot form: POST mycall, dxcall, freq, info.")


@handler(PATH)
def spot_in(sim, request):
    if request.method != "POST":
        return None
    fields = form_fields(request.body)
    if "Submit!" not in fields or not fields.get("dxcall") or not fields.get("freq"):
        return page("Spot not accepted: call and frequency are needed.")
    return page("Spot of %s on %s accepted." % (fields["dxcall"], fields["freq"]))


route(PATH, "dxsummit.spotin")
