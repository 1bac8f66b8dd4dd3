"""Fixed-width text of the DX sites' <PRE> lines.

The sites write "+", "-", "<" and ">" in their lines as character references, so the columns
line up only once the references are read back as characters: padding counts what is shown.
"""


def dx_field(text, width, plus="&#43;", minus="&#45;", right=False):
    """text cut to width shown characters, padded with blanks (on the left when right is true),
    with the signs and angle brackets written as references."""
    shown = text[:width]
    shown = shown.rjust(width) if right else shown.ljust(width)
    return (shown.replace("<", "&lt;").replace(">", "&gt;")
            .replace("+", plus).replace("-", minus))


def blank_link(href, text):
    """A link that opens in a new window, as the sites wrap call signs."""
    return '<A HREF="%s" TARGET="_blank">%s</A>' % (href, text)


def refresh_meta(params):
    """The head element that makes a page reload itself after params["refresh"] seconds; none
    when the param is absent or 0."""
    seconds = int(params.get("refresh", 0))
    return '<META HTTP-EQUIV="Refresh" CONTENT="%d">' % seconds if seconds else ""
