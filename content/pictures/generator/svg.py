"""Small SVG writer shared by every picture of the set.

Only what Qt SVG (SVG Tiny 1.2) draws is used: shapes, paths, linear and
radial gradients, opacity, transforms and plain text. No filters, clip
paths, patterns or text on paths. Fonts are the ones the set-up installs.
"""

import math
import random
from xml.sax.saxutils import escape, quoteattr

SANS = "Liberation Sans"
SERIF = "Liberation Serif"
HAND = "Comic Neue"


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if name == "xlink-href":
            name = "xlink:href"
        out.append(f"{name}={quoteattr(fmt(v))}")
    return " ".join(out)


class Svg:
    def __init__(self, width, height, title, view=None):
        self.width = width
        self.height = height
        self.title = title
        self.view = view or (0, 0, width, height)
        self.defs = []
        self.body = []
        self._ids = set()
        self._grad = 0

    # -- structure ---------------------------------------------------------
    def add(self, s):
        self.body.append(s)
        return s

    def open(self, id=None, **kw):
        if id:
            assert id not in self._ids, id
            self._ids.add(id)
        self.body.append(f"<g {attrs(id=id, **kw)}>")

    def close(self):
        self.body.append("</g>")

    def numbered_id(self, prefix):
        """The next free id of the form prefix_N."""
        n = 1
        while f"{prefix}_{n}" in self._ids:
            n += 1
        self._ids.add(f"{prefix}_{n}")
        return f"{prefix}_{n}"

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        self._grad += 1
        gid = f"lg{self._grad}"
        s = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}"'
            + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
            for o, c, a in (st if len(st) == 3 else (*st, None) for st in stops))
        self.defs.append(f'<linearGradient {attrs(id=gid, x1=x1, y1=y1, x2=x2, y2=y2, gradientUnits=units)}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        self._grad += 1
        gid = f"rg{self._grad}"
        s = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}"'
            + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
            for o, c, a in (st if len(st) == 3 else (*st, None) for st in stops))
        self.defs.append(f'<radialGradient {attrs(id=gid, cx=cx, cy=cy, r=r, fx=fx, fy=fy, gradientUnits=units)}>{s}</radialGradient>')
        return f"url(#{gid})"

    # -- shapes ------------------------------------------------------------
    def rect(self, x, y, w, h, rx=None, **kw):
        return self.add(f"<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, ry=rx, **kw)}/>")

    def circle(self, cx, cy, r, **kw):
        return self.add(f"<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>")

    def ellipse(self, cx, cy, rx, ry, **kw):
        return self.add(f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>")

    def path(self, d, **kw):
        return self.add(f"<path {attrs(d=d, **kw)}/>")

    def line(self, x1, y1, x2, y2, **kw):
        return self.add(f"<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)}/>")

    def text(self, x, y, s, size, family=SANS, weight="bold", fill="#2f4a22",
             anchor="middle", style=None, id=None, **kw):
        if id:
            assert id not in self._ids, id
            self._ids.add(id)
        return self.add(
            f"<text {attrs(id=id, x=x, y=y, font_family=family, font_size=size, font_weight=weight, font_style=style, text_anchor=anchor, fill=fill, **kw)}>{escape(s)}</text>")

    def centred_text(self, rect, s, size, **kw):
        """Text centred in rect (x, y, w, h); the baseline sits so that the
        capital height is centred."""
        x, y, w, h = rect
        return self.text(x + w / 2, y + h / 2 + size * 0.36, s, size, **kw)

    def render(self):
        vb = " ".join(fmt(v) for v in self.view)
        head = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'version="1.2" baseProfile="tiny" width="{fmt(self.width)}" height="{fmt(self.height)}" viewBox="{vb}">\n'
                f"<title>{escape(self.title)}</title>\n")
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"


def leaf_path(length, width, bend=0.0):
    """A pointed leaf from (0,0) to (length,0)."""
    L, W = length, width
    b = bend * L
    return (f"M0,0 C{fmt(L*0.25)},{fmt(-W+b)} {fmt(L*0.7)},{fmt(-W*0.9+b)} {fmt(L)},{fmt(b)} "
            f"C{fmt(L*0.7)},{fmt(W*0.9+b)} {fmt(L*0.25)},{fmt(W+b)} 0,0 Z")


def rng(seed):
    return random.Random(seed)


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)
