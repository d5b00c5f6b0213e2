"""Reads the key=value lines that boxhelper and envdump print."""


def unescape(value):
    """Undoes the helper's escapes: \\\\ \\n \\r \\t and \\xHH."""
    out = []
    i = 0
    while i < len(value):
        c = value[i]
        if c != "\\" or i + 1 == len(value):
            out.append(c)
            i += 1
            continue
        nxt = value[i + 1]
        if nxt == "x" and i + 3 < len(value) + 1:
            out.append(chr(int(value[i + 2:i + 4], 16)))
            i += 4
            continue
        out.append({"n": "\n", "r": "\r", "t": "\t"}.get(nxt, nxt))
        i += 2
    return "".join(out)


def parse(text):
    """A dict of the lines' keys and unescaped values; later keys win."""
    result = {}
    for line in text.splitlines():
        key, sep, value = line.partition("=")
        if sep:
            result[key] = unescape(value)
    return result
