"""The botanical look shared by every window: palette, grounds, buttons,
the program's wordmark and the association's emblem."""

import math

from svg import SANS, SERIF, fmt, leaf_path, polar, rng

# Palette ------------------------------------------------------------------
PARCHMENT = "#f5eedb"
PARCHMENT_DEEP = "#ead9b4"
PAPER_EDGE = "#c9b383"
INK = "#3b2a18"          # dark brown text
CAPTION = "#2d5128"      # dark green captions
GREEN_DARK = "#1f3a1d"
GREEN = "#3f6f34"
GREEN_MID = "#5b8f45"
GREEN_LIGHT = "#93bd63"
SAGE = "#c9d9b0"
BARK = "#6b4526"
GOLD = "#c9a24a"
GOLD_LIGHT = "#ecd593"
CREAM = "#fbf6e6"
EXIT = "#8a2f22"         # terracotta exit buttons
EXIT_DARK = "#5a1a12"


# Grounds ------------------------------------------------------------------
def leafy_ground(s, w, h, seed=7, count=70, keep_clear=()):
    """Dark green ground strewn with leaves, as under a hedge."""
    s.rect(0, 0, w, h, fill=s.gradient([(0, "#2b4a26"), (0.55, "#24401f"), (1, "#1b3017")], 0, 0, 0.35, 1))
    s.rect(0, 0, w, h, fill=s.radial([(0, "#4d7a3a", 0.55), (1, "#1b3017", 0)], 0.45, 0.4, 0.75))
    r = rng(seed)
    tints = ["#3e6a32", "#4f7f3b", "#355d2c", "#5e8f44", "#2e5227", "#6a9a4a"]
    placed = 0
    tries = 0
    while placed < count and tries < count * 20:
        tries += 1
        x, y = r.uniform(-30, w + 10), r.uniform(-30, h + 10)
        L = r.uniform(26, 64)
        m = L * 0.8  # a leaf reaches this far from where it grows
        if any(cx - m < x < cx + cw + m and cy - m < y < cy + ch + m for cx, cy, cw, ch in keep_clear):
            continue
        placed += 1
        ang = r.uniform(0, 360)
        tint = r.choice(tints)
        op = r.uniform(0.45, 0.9)
        s.open(transform=f"translate({fmt(x)},{fmt(y)}) rotate({fmt(ang)})", opacity=op)
        s.path(leaf_path(L, L * r.uniform(0.22, 0.34), r.uniform(-0.06, 0.06)), fill=tint)
        s.path(f"M{fmt(L*0.05)},0 L{fmt(L*0.92)},0", stroke="#1c3418", stroke_width=0.9, stroke_opacity=0.5, fill="none")
        s.close()


def parchment_ground(s, w, h):
    s.rect(0, 0, w, h, fill=s.gradient([(0, "#f8f2e1"), (1, "#efe3c6")]))
    s.rect(0, 0, w, h, fill=s.radial([(0.6, "#ffffff", 0), (1, "#c9ad72", 0.2)], 0.5, 0.5, 0.75))


def parchment_sheet(s, x, y, w, h, r=10):
    """A sheet of paper lifted from the ground by a soft shadow."""
    for i, op in ((6, 0.10), (4, 0.14), (2, 0.2)):
        s.rect(x - i + 3, y - i + 5, w + 2 * i, h + 2 * i, rx=r + i, fill="#000000", fill_opacity=op)
    s.rect(x, y, w, h, rx=r, fill=s.gradient([(0, "#fbf6e7"), (1, "#f1e6ca")]), stroke=PAPER_EDGE, stroke_width=1.5)
    s.rect(x + 5, y + 5, w - 10, h - 10, rx=max(r - 4, 2), fill="none", stroke=GOLD, stroke_width=1, stroke_opacity=0.7)


def wood_frame(s, x, y, w, h, thick=6):
    """A thin dark frame just outside a rectangle that a control covers."""
    s.rect(x - thick, y - thick, w + 2 * thick, h + 2 * thick, rx=4, fill=s.gradient([(0, "#8a6236"), (1, "#4b2f16")]),
           stroke="#2e1c0c", stroke_width=1)
    s.rect(x - 1.5, y - 1.5, w + 3, h + 3, fill="#f3ead2", stroke=GOLD, stroke_width=1)


def sprig(s, x, y, length, angle, seed=3, colour=GREEN_MID, leaves=7, scale=1.0, flowers=None):
    """A stem with paired leaves (and optionally small flowers at the tip)."""
    r = rng(seed)
    s.open(transform=f"translate({fmt(x)},{fmt(y)}) rotate({fmt(angle)}) scale({fmt(scale)})")
    s.path(f"M0,0 Q{fmt(length*0.5)},{fmt(-length*0.08)} {fmt(length)},0", stroke="#4a3a1c", stroke_width=2.2, fill="none",
           stroke_linecap="round")
    for i in range(leaves):
        t = (i + 1) / (leaves + 1)
        px = length * t
        py = -length * 0.08 * 4 * t * (1 - t) * 0.5
        L = length * 0.28 * (1.1 - 0.5 * t)
        for side in (-1, 1):
            a = side * r.uniform(38, 58)
            s.open(transform=f"translate({fmt(px)},{fmt(py)}) rotate({fmt(a)})")
            s.path(leaf_path(L, L * 0.3), fill=colour, stroke="#26461f", stroke_width=0.8)
            s.path(f"M1,0 L{fmt(L*0.9)},0", stroke="#26461f", stroke_width=0.7, fill="none", stroke_opacity=0.6)
            s.close()
    if flowers:
        for k in range(7):
            fx, fy = polar(length + 4, 0, r.uniform(3, 9) * max(1.0, length / 80), r.uniform(0, 360))
            s.circle(fx, fy, max(2.6, length * 0.035), fill=flowers, stroke="#ffffff", stroke_width=0.6)
    s.close()


def meadow(s, w, top, h):
    """A soft strip of grass along the bottom edge."""
    # gentle rolling hills
    steps = 6
    d = f"M0,{fmt(top+10)}"
    for i in range(steps):
        x0, x1 = w * i / steps, w * (i + 1) / steps
        lift = 14 if i % 2 == 0 else 4
        d += f" Q{fmt((x0+x1)/2)},{fmt(top-lift)} {fmt(x1)},{fmt(top+10)}"
    d += f" L{fmt(w)},{fmt(top+h)} L0,{fmt(top+h)} Z"
    s.path(d, fill=s.gradient([(0, "#cfe0b0"), (1, "#a9c98a")]))
    r = rng(11)
    for i in range(70):
        x = r.uniform(0, w)
        hh = r.uniform(8, 22)
        s.path(f"M{fmt(x)},{fmt(top+h)} Q{fmt(x+r.uniform(-4,4))},{fmt(top+h-hh*0.6)} {fmt(x+r.uniform(-7,7))},{fmt(top+h-hh)}",
               stroke=r.choice(["#7da35c", "#6b944d", "#8fb56a"]), stroke_width=1.4, fill="none", stroke_linecap="round")


# Round buttons ------------------------------------------------------------
def round_button(s, cx, cy, r, fill_top, fill_bottom, rim="#5b3b1c", shadow=True, gloss=0.22):
    if shadow:
        s.ellipse(cx + 1.5, cy + 3, r + 1, r + 0.5, fill="#000000", fill_opacity=0.22)
    # The rim is named, so that a check can find every painted button.
    s.circle(cx, cy, r, fill=s.gradient([(0, GOLD_LIGHT), (1, "#8c6a2c")]), stroke=rim, stroke_width=1,
             id=s.numbered_id("painted_button"))
    s.circle(cx, cy, r - 3, fill=s.gradient([(0, fill_top), (1, fill_bottom)]))
    # gloss
    if gloss:
        s.ellipse(cx, cy - r * 0.52, r * 0.58, r * 0.26, fill="#ffffff", fill_opacity=gloss)


def icon_arrow(s, cx, cy, size, direction, colour=CREAM):
    k = -1 if direction == "left" else 1
    d = (f"M{fmt(cx - k*size*0.55)},{fmt(cy - size*0.2)} L{fmt(cx)},{fmt(cy - size*0.2)} L{fmt(cx)},{fmt(cy - size*0.5)} "
         f"L{fmt(cx + k*size*0.6)},{fmt(cy)} L{fmt(cx)},{fmt(cy + size*0.5)} L{fmt(cx)},{fmt(cy + size*0.2)} "
         f"L{fmt(cx - k*size*0.55)},{fmt(cy + size*0.2)} Z")
    s.path(d, fill=colour, stroke="#000000", stroke_opacity=0.33, stroke_width=0.8, stroke_linejoin="round")


def icon_door(s, cx, cy, size, colour=CREAM):
    """An open door with an arrow going out: leave this window."""
    w, h = size * 0.5, size * 0.8
    x0, y0 = cx - size * 0.45, cy - h / 2
    s.rect(x0, y0, w, h, fill="none", stroke=colour, stroke_width=2, rx=1)
    s.path(f"M{fmt(x0)},{fmt(y0)} L{fmt(x0+w*0.7)},{fmt(y0+h*0.12)} L{fmt(x0+w*0.7)},{fmt(y0+h*1.0)} L{fmt(x0)},{fmt(y0+h)} Z",
           fill=colour, fill_opacity=0.85)
    icon_arrow(s, cx + size * 0.22, cy, size * 0.55, "right", colour)


def icon_tree(s, cx, cy, size):
    S = size
    s.path(f"M{fmt(cx-S*0.09)},{fmt(cy+S*0.48)} L{fmt(cx-S*0.05)},{fmt(cy+S*0.05)} L{fmt(cx+S*0.05)},{fmt(cy+S*0.05)} "
           f"L{fmt(cx+S*0.09)},{fmt(cy+S*0.48)} Z", fill="#7a4b22", stroke="#3d2410", stroke_width=0.8)
    crown = ((0, -0.18, 0.27), (-0.2, 0.0, 0.2), (0.2, 0.0, 0.2), (-0.1, -0.33, 0.16), (0.12, -0.3, 0.17))
    for dx, dy, r in crown:  # outline first, so the crown reads as one shape
        s.circle(cx + S * dx, cy + S * dy, S * r + 1.1, fill="#1e4016")
    for dx, dy, r in crown:
        s.circle(cx + S * dx, cy + S * dy, S * r, fill="#d4ef9c")
    s.circle(cx - S * 0.08, cy - S * 0.22, S * 0.1, fill="#ffffff", fill_opacity=0.45)


def icon_flame(s, cx, cy, size):
    S = size
    s.path(f"M{fmt(cx)},{fmt(cy+S*0.5)} C{fmt(cx-S*0.42)},{fmt(cy+S*0.45)} {fmt(cx-S*0.42)},{fmt(cy)} {fmt(cx-S*0.12)},{fmt(cy-S*0.25)} "
           f"C{fmt(cx-S*0.1)},{fmt(cy-S*0.05)} {fmt(cx)},{fmt(cy)} {fmt(cx+S*0.02)},{fmt(cy-S*0.52)} "
           f"C{fmt(cx+S*0.3)},{fmt(cy-S*0.25)} {fmt(cx+S*0.42)},{fmt(cy+S*0.1)} {fmt(cx+S*0.32)},{fmt(cy+S*0.32)} "
           f"C{fmt(cx+S*0.25)},{fmt(cy+S*0.47)} {fmt(cx+S*0.12)},{fmt(cy+S*0.5)} {fmt(cx)},{fmt(cy+S*0.5)} Z", fill="#ffb02e")
    s.path(f"M{fmt(cx)},{fmt(cy+S*0.5)} C{fmt(cx-S*0.22)},{fmt(cy+S*0.45)} {fmt(cx-S*0.2)},{fmt(cy+S*0.15)} {fmt(cx-S*0.02)},{fmt(cy-S*0.05)} "
           f"C{fmt(cx+S*0.05)},{fmt(cy+S*0.12)} {fmt(cx+S*0.2)},{fmt(cy+S*0.2)} {fmt(cx+S*0.17)},{fmt(cy+S*0.35)} "
           f"C{fmt(cx+S*0.14)},{fmt(cy+S*0.47)} {fmt(cx+S*0.06)},{fmt(cy+S*0.5)} {fmt(cx)},{fmt(cy+S*0.5)} Z", fill="#fff2a8")


def icon_mountain(s, cx, cy, size):
    S = size
    s.path(f"M{fmt(cx-S*0.5)},{fmt(cy+S*0.35)} L{fmt(cx-S*0.12)},{fmt(cy-S*0.35)} L{fmt(cx+S*0.08)},{fmt(cy)} "
           f"L{fmt(cx+S*0.2)},{fmt(cy-S*0.18)} L{fmt(cx+S*0.5)},{fmt(cy+S*0.35)} Z", fill="#7a4b1e")
    s.path(f"M{fmt(cx-S*0.22)},{fmt(cy-S*0.16)} L{fmt(cx-S*0.12)},{fmt(cy-S*0.35)} L{fmt(cx-S*0.02)},{fmt(cy-S*0.16)} "
           f"L{fmt(cx-S*0.08)},{fmt(cy-S*0.2)} L{fmt(cx-S*0.14)},{fmt(cy-S*0.13)} Z", fill="#f6e7b0")
    s.path(f"M{fmt(cx-S*0.5)},{fmt(cy+S*0.35)} Q{fmt(cx)},{fmt(cy+S*0.2)} {fmt(cx+S*0.5)},{fmt(cy+S*0.35)} Z", fill="#4f7d2c")


def icon_coin(s, cx, cy, size):
    S = size
    s.circle(cx + S * 0.08, cy + S * 0.06, S * 0.36, fill="#6f757b")
    s.circle(cx, cy, S * 0.36, fill=s.gradient([(0, "#ffffff"), (1, "#a7adb3")]), stroke="#50565c", stroke_width=1.2)
    s.circle(cx, cy, S * 0.25, fill="none", stroke="#7d848a", stroke_width=1)
    s.rect(cx - S * 0.08, cy - S * 0.08, S * 0.16, S * 0.16, fill="#7d848a")


def icon_waves(s, cx, cy, size, colour="#e8f4ff"):
    S = size
    for k, dy in enumerate((-0.22, 0.0, 0.22)):
        y = cy + S * dy
        d = f"M{fmt(cx-S*0.45)},{fmt(y)}"
        for i in range(3):
            x0 = cx - S * 0.45 + i * S * 0.3
            d += f" q{fmt(S*0.075)},{fmt(-S*0.12)} {fmt(S*0.15)},0 t{fmt(S*0.15)},0"
        s.path(d, fill="none", stroke=colour if k != 1 else "#8cc8ff", stroke_width=max(1.6, S * 0.07), stroke_linecap="round")


def icon_magnifier(s, cx, cy, size, colour=CREAM):
    s.circle(cx - size * 0.1, cy - size * 0.1, size * 0.3, fill="none", stroke=colour, stroke_width=2.4)
    s.line(cx + size * 0.12, cy + size * 0.12, cx + size * 0.42, cy + size * 0.42, stroke=colour, stroke_width=3.4,
           stroke_linecap="round")


def icon_camera(s, cx, cy, size, colour=CREAM):
    w, h = size, size * 0.66
    s.rect(cx - w / 2, cy - h / 2 + 1, w, h, rx=2.5, fill=colour)
    s.rect(cx - w * 0.18, cy - h / 2 - 2, w * 0.36, 4, rx=1, fill=colour)
    s.circle(cx, cy + 1.5, h * 0.32, fill=GREEN, stroke="#ffffff", stroke_width=1.2)


ELEMENTS = [
    # id, name, top colour, bottom colour, icon
    ("legno", "Legno", "#6fae4b", "#2f6b25", icon_tree),
    ("fuoco", "Fuoco", "#e0513a", "#97201a", icon_flame),
    ("terra", "Terra", "#f0c65a", "#b8861c", icon_mountain),
    ("metallo", "Metallo", "#f4f5f6", "#a9b0b6", icon_coin),
    ("acqua", "Acqua", "#2f5f93", "#0b1a2c", icon_waves),
]


# Logos ----------------------------------------------------------------------
def wordmark(s, x, y, w, h, light=True, subtitle="piante officinali e fitoterapia", id=None):
    """The program's logo: a leaf and the name Virenta, a line beneath."""
    s.open(id=id)
    ink = CREAM if light else GREEN_DARK
    sub = GOLD_LIGHT if light else BARK
    size = min(h * 0.6, w * 0.2)
    lw = size * 0.95
    tw = size * 3.0  # approximate width of "Virenta" in the serif face
    total = lw + size * 0.15 + tw
    x0 = x + (w - total) / 2
    base = y + h * 0.5 + size * 0.3 - (h * 0.12 if subtitle else 0)
    s.open(transform=f"translate({fmt(x0 + lw*0.18)},{fmt(base - size*0.15)}) rotate(-40)")
    s.path(leaf_path(lw, lw * 0.32), fill=s.gradient([(0, "#a6d36f"), (1, "#3f7a2c")], 0, 0, 1, 0))
    s.path(f"M1,0 L{fmt(lw*0.9)},0", stroke=GREEN_DARK, stroke_width=1.2, fill="none")
    s.close()
    s.text(x0 + lw + size * 0.15, base, "Virenta", size, family=SERIF, style="italic", fill=ink, anchor="start")
    if subtitle:
        sub_size = max(9.0, size * 0.3)
        # a short line sits under the name, a long one under the whole logo
        sx = x0 + lw + size * 0.15 + tw / 2 if len(subtitle) * sub_size * 0.5 < tw else x0 + total / 2
        s.text(sx, base + sub_size * 1.45, subtitle, sub_size, family=SANS, weight="normal", fill=sub)
    s.close()


def floret(s, x, y, size, colour="#a77ad0"):
    """A small five-petalled flower."""
    for a in range(0, 360, 72):
        px, py = polar(x, y, size * 0.5, a - 90)
        s.circle(px, py, size * 0.42, fill=colour, stroke="#f4ecff", stroke_width=max(0.3, size * 0.08))
    s.circle(x, y, size * 0.22, fill="#fff3c4")


def emblem(s, cx, cy, r, id=None, label="Verbenia", label_gap=None, label_colour=CREAM, label_size=None):
    """The association's emblem: a medallion with a verbena sprig."""
    s.open(id=id)
    s.circle(cx + 1.5, cy + 2.5, r + 1, fill="#000000", fill_opacity=0.25)
    s.circle(cx, cy, r, fill=s.gradient([(0, GOLD_LIGHT), (1, "#8c6a2c")]), stroke="#4a3214", stroke_width=1)
    s.circle(cx, cy, r * 0.86, fill=s.radial([(0, "#fdf9ec"), (1, "#e7d6a8")]), stroke="#8c6a2c", stroke_width=1)
    if r >= 80:
        # the association's name around the rim, letter by letter
        ring = "ASSOCIAZIONE VERBENIA"
        fs = r * 0.085
        rr = r * 0.93 - fs * 0.35
        step = 7.2
        start = -90 - step * (len(ring) - 1) / 2
        for i, ch in enumerate(ring):
            a = start + i * step
            px, py = polar(cx, cy, rr, a)
            s.add(f'<text x="0" y="0" transform="translate({fmt(px)},{fmt(py)}) rotate({fmt(a + 90)})" '
                  f'font-family="{SERIF}" font-size="{fmt(fs)}" font-weight="bold" text-anchor="middle" '
                  f'fill="#4a3214">{ch}</text>')
    # verbena: a stem, opposite leaves and a spike of lilac flowers
    k = r / 40.0
    s.path(f"M{fmt(cx)},{fmt(cy+r*0.62)} C{fmt(cx-3*k)},{fmt(cy+r*0.2)} {fmt(cx+3*k)},{fmt(cy-r*0.2)} {fmt(cx)},{fmt(cy-r*0.45)}",
           stroke="#3f6b2e", stroke_width=2 * k, fill="none", stroke_linecap="round")
    for t, L in ((0.45, 15), (0.15, 12), (-0.15, 9)):
        yy = cy + r * t
        for side in (-1, 1):
            s.open(transform=f"translate({fmt(cx)},{fmt(yy)}) rotate({fmt(-90 + side * 62)})")
            s.path(leaf_path(L * k, L * k * 0.32), fill=GREEN_MID, stroke="#2b4d22", stroke_width=0.6)
            s.close()
    # the flower spike: florets open at the bottom, buds towards the tip
    for i in range(11):
        f = i / 10
        fy = cy - r * 0.34 - i * 1.75 * k
        fx = cx + (3.2 * k if i % 2 else -3.2 * k) * (1 - f * 0.7)
        size = 3.4 * k * (1 - f * 0.55)
        if i < 7:
            floret(s, fx, fy, size)
        else:
            s.ellipse(fx, fy, size * 0.55, size * 0.8, fill="#7b4fa3", stroke="#f4ecff", stroke_width=0.3 * k)
    if label:
        size = label_size or max(9, r * 0.34)
        gap = label_gap if label_gap is not None else r + size * 1.05
        s.text(cx, cy + gap, label, size, family=SERIF, style="italic", fill=label_colour)
    s.close()
