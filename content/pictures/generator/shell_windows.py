"""Backgrounds of the shell's windows: main menu, the association's menu,
the information windows, the bibliography and the element viewer."""

from svg import SANS, SERIF, Svg, fmt, leaf_path
from style import (BARK, CREAM, EXIT, EXIT_DARK, GOLD, GOLD_LIGHT, GREEN_DARK, GREEN_MID, INK, PAPER_EDGE,
                   emblem, leafy_ground, parchment_sheet, round_button, sprig, wood_frame, wordmark)

# Sample data: the defaults of the program's settings.
ASSOCIATION_FULL = "Associazione Verbenia per lo studio delle piante officinali"
ASSOCIATION_ADDRESS = "Via dei Tigli 12 - 00100 Borgo Esempio (RM) - Tel. 06 0000000"


def exit_button(s, rect, id, caption=None):
    """The circular exit button; where the window writes "Uscita" on it
    itself (white on the button), only the button is drawn: nothing light
    may lie under those letters."""
    x, y, w, h = rect
    r = min(w, h) / 2 - 1
    cx, cy = x + w / 2, y + h / 2
    s.open(id=id)
    round_button(s, cx, cy, r, "#a8402e", EXIT_DARK, shadow=False, gloss=0.12)
    if caption:
        s.text(cx, cy + 4.5, caption, 12.5, fill=CREAM)
    s.close()


def leaf_button(s, rect, title, subtitle, id, flip=False, tint=("#8fc161", "#3f7a2c")):
    """A big leaf lying across the open book, its name written on it."""
    x, y, w, h = rect
    L = w - 14
    W = h / 2 - 4
    cx, cy = x + w / 2, y + h / 2
    s.open(id=id)
    tr = f"translate({fmt(cx + (L/2 if flip else -L/2))},{fmt(cy)})" + (" scale(-1,1)" if flip else "")
    s.open(transform=tr)
    s.path(leaf_path(L, W * 1.12), fill="#000000", fill_opacity=0.2, transform="translate(2,4)")
    s.path(leaf_path(L, W * 1.12), fill=s.gradient([(0, tint[0]), (1, tint[1])], 0, 0, 0, 1), stroke="#24451c",
           stroke_width=1.2)
    s.path(f"M-6,2 Q-2,0 2,0 L{fmt(L*0.1)},0 M{fmt(L*0.9)},0 L{fmt(L*0.96)},0", stroke="#2b4d22", stroke_width=1.6,
           fill="none", stroke_linecap="round")
    for i in range(1, 6):
        t = i / 6.5
        px = L * t
        s.path(f"M{fmt(px)},0 Q{fmt(px+L*0.06)},{fmt(-W*0.35)} {fmt(px+L*0.1)},{fmt(-W*0.7*(1-t*0.6))}", stroke="#2b4d22",
               stroke_opacity=0.35, stroke_width=1, fill="none")
        s.path(f"M{fmt(px)},0 Q{fmt(px+L*0.06)},{fmt(W*0.35)} {fmt(px+L*0.1)},{fmt(W*0.7*(1-t*0.6))}", stroke="#2b4d22",
               stroke_opacity=0.35, stroke_width=1, fill="none")
    s.close()
    # the name sits on a light band so it reads over the veins
    tsize = 17
    ty = cy + (tsize * 0.36 - (6 if subtitle else 0))
    s.text(cx + 1, ty + 1, title, tsize, family=SERIF, fill="#1c3418", fill_opacity=0.6)
    s.text(cx, ty, title, tsize, family=SERIF, fill=CREAM)
    if subtitle:
        s.text(cx, ty + 15, subtitle, 10.5, family=SANS, weight="normal", style="italic", fill="#f4f0d8")
    s.close()


def open_book(s, x, y, w, h):
    """An open book seen from above; the leaves lie on its pages."""
    mid = x + w / 2
    s.rect(x - 8, y + 6, w + 16, h + 8, rx=8, fill="#000000", fill_opacity=0.3)
    s.rect(x - 10, y - 4, w + 20, h + 12, rx=8, fill=s.gradient([(0, "#7a4a24"), (1, "#4a2a12")]), stroke="#2e1a08",
           stroke_width=1.2)
    for k, shade in enumerate(("#e4d6b1", "#eee3c6", "#f6efdc")):
        o = 5 - 2 * k
        s.path(f"M{fmt(mid)},{fmt(y+10+o)} Q{fmt(x+w*0.25)},{fmt(y-6+o)} {fmt(x+o)},{fmt(y+4+o)} L{fmt(x+o)},{fmt(y+h-o)} "
               f"Q{fmt(x+w*0.25)},{fmt(y+h-12-o)} {fmt(mid)},{fmt(y+h-o+2)} Z", fill=shade, stroke=PAPER_EDGE,
               stroke_width=0.8)
        s.path(f"M{fmt(mid)},{fmt(y+10+o)} Q{fmt(x+w*0.75)},{fmt(y-6+o)} {fmt(x+w-o)},{fmt(y+4+o)} L{fmt(x+w-o)},{fmt(y+h-o)} "
               f"Q{fmt(x+w*0.75)},{fmt(y+h-12-o)} {fmt(mid)},{fmt(y+h-o+2)} Z", fill=shade, stroke=PAPER_EDGE,
               stroke_width=0.8)
    s.rect(mid - 14, y + 8, 28, h - 8, fill=s.gradient([(0, "#000000", 0), (0.5, "#5a4020", 0.35), (1, "#000000", 0)],
                                                      0, 0, 1, 0))
    # faint lines of writing
    for side in (x + 24, mid + 18):
        for i in range(13):
            yy = y + 28 + i * 19
            s.line(side, yy, side + w / 2 - 44, yy, stroke="#b9a37a", stroke_width=0.6, stroke_opacity=0.5)


def frm_main():
    s = Svg(800, 600, "Virenta - menu principale")
    s.open(id="background")
    leafy_ground(s, 800, 600, seed=21, count=90, keep_clear=[(196, 108, 177, 81), (548, 116, 81, 81), (160, 540, 480, 60), (24, 504, 80, 58)])
    open_book(s, 170, 196, 470, 270)
    # a band along the bottom for the association's name
    s.rect(0, 556, 800, 44, fill="#000000", fill_opacity=0.35)
    s.line(0, 556, 800, 556, stroke=GOLD, stroke_width=1, stroke_opacity=0.8)
    sprig(s, 0, 40, 130, 25, seed=2, colour="#7aa957", flowers="#b48ad8")
    sprig(s, 800, 470, 120, 200, seed=6, colour="#7aa957")
    s.close()

    wordmark(s, 200, 112, 169, 73, light=True, subtitle="piante officinali", id="logo_virenta")
    emblem(s, 588.5, 149, 30, id="emblema", label="Verbenia", label_gap=40, label_size=10.5, label_colour=GOLD_LIGHT)
    leaf_button(s, (424, 200, 201, 89), "Ringraziamenti", None, "leaf_ringraziamenti", flip=True)
    leaf_button(s, (192, 208, 201, 89), "Consultazione", "archivio delle piante", "leaf_consultazione")
    leaf_button(s, (200, 352, 185, 89), "Bibliografia", None, "leaf_bibliografia", tint=("#a9c96b", "#4f7f2c"))
    leaf_button(s, (424, 352, 161, 89), "Requisiti", "hardware", "leaf_requisiti", flip=True, tint=("#a9c96b", "#4f7f2c"))
    exit_button(s, (24, 504, 80, 58), "btn_uscita", caption="Uscita")

    s.open(id="indirizzo")
    s.text(400, 574, ASSOCIATION_FULL, 15, family=SERIF, fill=GOLD_LIGHT)
    s.text(400, 592, ASSOCIATION_ADDRESS, 11, family=SANS, weight="normal", fill=CREAM)
    s.close()
    return s


FORM2_ENTRIES = [
    ("voce_presentazione", "Presentazione", (40, 152, 289, 41)),
    ("voce_curriculum", "Curriculum", (64, 216, 225, 41)),
    ("voce_attivita", "Attività", (64, 288, 169, 33)),
    ("voce_iscrizione", "Iscrizione", (56, 344, 201, 41)),
]


def form2():
    s = Svg(800, 600, "Verbenia - l'associazione")
    s.open(id="background")
    leafy_ground(s, 800, 600, seed=33, count=80, keep_clear=[(490, 400, 170, 70), (0, 528, 81, 57)])
    parchment_sheet(s, 22, 40, 330, 380, r=14)
    s.text(187, 88, "L'Associazione", 26, family=SERIF, style="italic", fill=GREEN_DARK)
    s.text(187, 112, "Verbenia", 16, family=SERIF, weight="normal", style="italic", fill=BARK)
    s.line(62, 128, 312, 128, stroke=GOLD, stroke_width=1.2)
    sprig(s, 800, 560, 150, 205, seed=12, colour="#7aa957", flowers="#b48ad8")
    s.close()

    for id, label, (x, y, w, h) in FORM2_ENTRIES:
        size = 22 if h > 35 else 20
        # bullet + word, centred as one block in the hot spot
        est = len(label) * size * 0.5
        block = 26 + est
        bx = x + (w - block) / 2
        cy = y + h / 2
        s.open(id=id)
        round_button(s, bx + 10, cy, 10, "#6fa24f", "#2c5a22", shadow=False)
        s.text(bx + 26, cy + size * 0.34, label, size, family=SERIF, fill=INK, anchor="start")
        s.close()

    emblem(s, 575, 270, 150, id="emblema", label="Verbenia", label_size=34, label_colour=GOLD_LIGHT)
    exit_button(s, (0, 528, 81, 57), "btn_uscita")
    return s


INFO_TEXT_RECTS = [(64, 64, 665, 449), (80, 80, 665, 457), (64, 88, 673, 449), (128, 192, 561, 225)]


def informazioni():
    """Shared by the four information windows: a sheet of paper wide enough
    for every window's document, in a leafy margin."""
    s = Svg(800, 600, "Verbenia - informazioni")
    s.open(id="background")
    leafy_ground(s, 800, 600, seed=44, count=85, keep_clear=[(260, 558, 280, 30)])
    parchment_sheet(s, 46, 46, 708, 508, r=16)
    sprig(s, 24, 6, 150, 90, seed=3, colour="#7aa957", flowers="#b48ad8", scale=0.7)
    sprig(s, 776, 596, 150, -90, seed=8, colour="#7aa957", flowers="#b48ad8", scale=0.7)
    s.text(400, 579, "Fare clic sulla pagina per proseguire", 13, family=SERIF, style="italic", weight="normal",
           fill=GOLD_LIGHT)
    s.close()
    return s


def bibliografia():
    s = Svg(800, 600, "Virenta - bibliografia")
    s.open(id="background")
    leafy_ground(s, 800, 600, seed=55, count=85, keep_clear=[(656, 320, 97, 33), (608, 376, 187, 85), (712, 496, 81, 57)])
    parchment_sheet(s, 36, 20, 561, 505, r=12)
    sprig(s, 800, 0, 100, 135, seed=15, colour="#7aa957", flowers="#b48ad8")
    s.close()
    # the cover's thumbnail lies in this frame; its picture covers the inside
    s.open(id="cornice_copertina")
    wood_frame(s, 640, 32, 124, 176, thick=4)
    s.text(702, 116, "Copertina", 13, family=SERIF, style="italic", fill=BARK)
    s.close()
    emblem(s, 704.5, 290, 38, id="emblema", label="Verbenia", label_size=14, label_colour=GOLD_LIGHT)
    wordmark(s, 608, 376, 187, 85, light=True, subtitle="piante officinali", id="logo_virenta")
    exit_button(s, (712, 496, 81, 57), "btn_uscita")
    return s


def elementi():
    s = Svg(800, 600, "Virenta - i cinque elementi")
    s.open(id="background")
    leafy_ground(s, 800, 600, seed=66, count=85, keep_clear=[(480, 8, 260, 80), (8, 528, 81, 57)])
    parchment_sheet(s, 76, 84, 641, 441, r=12)
    s.close()
    wordmark(s, 440, 14, 321, 80, light=True, subtitle="i cinque elementi", id="logo_virenta")
    exit_button(s, (8, 528, 81, 57), "btn_uscita")
    return s
