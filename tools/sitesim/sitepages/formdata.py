"""Form data as the sites read it: "key=value" pairs joined by "&", %XX and "+" decoded to bytes,
the bytes read as CP932."""

import urllib.parse


def form_fields(data):
    """The fields of a query or form body (bytes) as a dict of text; a key without "=" maps to
    ""; the first of repeated keys wins."""
    fields = {}
    for pair in data.split(b"&"):
        if not pair:
            continue
        key, _, value = pair.partition(b"=")
        key = urllib.parse.unquote_to_bytes(key.replace(b"+", b" ")).decode("cp932", errors="replace")
        value = urllib.parse.unquote_to_bytes(value.replace(b"+", b" ")).decode("cp932", errors="replace")
        fields.setdefault(key, value)
    return fields
