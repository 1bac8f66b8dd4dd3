"""Text of the domestic boards' entries: what a poster typed, written into the board page."""

import datetime

# Generated entries are three minutes apart, the first on the morning of 5 December.
START = datetime.datetime(2024, 12, 5, 9, 0)


def posted_at(i):
    """Date ("12/05") and time ("10:30") of the i-th generated entry."""
    when = START + datetime.timedelta(minutes=3 * i)
    return when.strftime("%m/%d"), when.strftime("%H:%M")


def board_html(text):
    """Typed text as the boards write it: &, <, > and " as references, every blank of a run of
    blanks as &nbsp; (a single blank stays)."""
    text = (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))
    out = []
    for i, c in enumerate(text):
        run = c == " " and (text[i - 1:i] == " " or text[i + 1:i + 2] == " ")
        out.append("&nbsp;" if run else c)
    return "".join(out)


def area_code(code):
    """"JCC 1001" as the boards show it: "JCC&nbsp;1001"; empty stays empty."""
    return code.replace(" ", "&nbsp;", 1)


def message(entry):
    """Call sign, area code and remarks of an entry, each left out when empty."""
    parts = [board_html(entry["call"]), area_code(entry["code"]), board_html(entry["remarks"])]
    return " ".join(p for p in parts if p)


def page_bytes(text):
    return 200, "text/html; charset=Shift_JIS", text.encode("cp932", errors="replace")
