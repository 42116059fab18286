"""Background of the plant window (800 x 600).

Every caption and button is drawn centred in the rectangle of the hot spot
that the window lays over it; the field boxes and the central panel are
left as plain light paper."""

from svg import SANS, SERIF, Svg
from style import (CAPTION, CREAM, ELEMENTS, EXIT, EXIT_DARK, GOLD, GREEN, GREEN_DARK, GREEN_MID, INK, PAPER_EDGE,
                   emblem, icon_arrow, icon_camera, icon_door, icon_magnifier, meadow, parchment_ground,
                   round_button, sprig, wordmark)

FIELD_CAPTIONS = [
    # id, caption, hot spot
    ("cap_nomevolgare", "Nome volgare", (8, 19, 97, 17)),
    ("cap_nomelatino", "Nome latino", (408, 12, 89, 17)),
    ("cap_famiglia", "Famiglia", (8, 46, 73, 17)),
    ("cap_habitat", "Habitat", (408, 43, 65, 17)),
    ("cap_sapore", "Sapore", (8, 79, 81, 17)),
    ("cap_partiusate", "Parti usate", (400, 76, 81, 17)),
    ("cap_elprincipale", "El. principale", (8, 112, 105, 17)),
    ("cap_elsecondari", "El. secondari", (400, 112, 89, 17)),
]

LONG_TEXT_TABS = [
    ("tab_principiattivi", "Principi attivi", (128, 152, 121, 25)),
    ("tab_indicazioni", "Indicazioni", (288, 152, 97, 25)),
    ("tab_posologia", "Posologia", (408, 152, 89, 25)),
    ("tab_proprieta", "Proprietà", (520, 152, 89, 25)),
    ("tab_tcm", "TCM", (624, 152, 57, 25)),
]

ELEMENT_SPOTS = [(176, 504), (272, 504), (376, 504), (480, 504), (584, 504)]


def caption_button(s, rect, label, id, icon=None):
    """A rounded green tab that fills the hot spot over it."""
    x, y, w, h = rect
    s.open(id=id)
    s.rect(x + 1, y + 2, w - 2, h - 2, rx=h / 2 - 1, fill="#000000", fill_opacity=0.18)
    s.rect(x + 1, y + 0.5, w - 2, h - 2, rx=h / 2 - 1,
           fill=s.gradient([(0, "#6d9f50"), (0.5, "#4d8139"), (1, "#335f27")]), stroke="#24451c", stroke_width=1)
    s.rect(x + 5, y + 2.5, w - 10, (h - 2) * 0.38, rx=(h - 2) * 0.19, fill="#ffffff", fill_opacity=0.18)
    size = 12.5 if h < 30 else 13
    if icon:
        tx = x + 24 + (w - 24) / 2
        icon(s, x + 15, y + h / 2 - 0.5, 14)
        s.text(tx - 2, y + h / 2 + size * 0.36 - 0.5, label, size, fill=CREAM)
    else:
        s.text(x + w / 2, y + h / 2 + size * 0.36 - 0.5, label, size, fill=CREAM)
    s.close()


def labelled_round_button(s, rect, label, id, top, bottom, icon, radius, label_size=11.0, label_colour=INK):
    """A round button in the top of the hot spot with its name beneath."""
    x, y, w, h = rect
    gap = 3
    block = 2 * radius + gap + label_size * 0.8
    top_y = y + (h - block) / 2
    cx, cy = x + w / 2, top_y + radius
    s.open(id=id)
    round_button(s, cx, cy, radius, top, bottom, shadow=False)
    icon(s, cx, cy)
    s.text(cx, top_y + 2 * radius + gap + label_size * 0.78, label, label_size, fill=label_colour)
    s.close()
    return cx, cy


def build():
    s = Svg(800, 600, "Virenta - Elenco Piante")
    s.open(id="background")
    parchment_ground(s, 800, 600)
    meadow(s, 800, 486, 114)
    s.rect(5, 5, 790, 131, rx=7, fill="#fbf7ea", stroke=PAPER_EDGE, stroke_width=1)
    # under the central panel; its outline leaves the header line free
    s.rect(122, 180, 516, 274, rx=8, fill="#fbf7ea")
    s.path("M638,203 L638,446 Q638,454 630,454 L130,454 Q122,454 122,446 L122,188 Q122,180 130,180 L600,180",
           fill="none", stroke="#dccca4", stroke_width=1)
    # a thin rule between the sheet's fields and its long texts
    s.line(8, 141, 792, 141, stroke=PAPER_EDGE, stroke_width=1.2)
    s.line(8, 144, 792, 144, stroke=GOLD, stroke_width=0.8, stroke_opacity=0.7)
    # sprigs in the free corners
    sprig(s, 796, 250, 90, 200, seed=5, colour=GREEN_MID, flowers="#9b6fc3", scale=0.9)
    # the page button sits in a small sunken well
    s.rect(29, 293, 63, 55, rx=4, fill="#d9ccaa", stroke=PAPER_EDGE, stroke_width=1)
    s.close()

    for id, caption, rect in FIELD_CAPTIONS:
        s.centred_text(rect, caption, 12.5, fill=CAPTION, id=id)

    for id, caption, rect in LONG_TEXT_TABS:
        caption_button(s, rect, caption, id)

    caption_button(s, (8, 200, 113, 33), "Mostra Foto", "btn_mostrafoto", icon=lambda s, x, y, z: icon_camera(s, x, y, z))

    labelled_round_button(s, (24, 368, 57, 73), "Uscita", "btn_uscita", "#b24a36", EXIT_DARK,
                          lambda s, x, y: icon_door(s, x, y, 26), 24, label_size=12)
    labelled_round_button(s, (16, 480, 81, 73), "Precedente", "btn_precedente", "#6fa24f", "#2c5a22",
                          lambda s, x, y: icon_arrow(s, x - 2, y, 26, "left"), 24, label_size=11.5)
    labelled_round_button(s, (720, 488, 73, 65), "Successivo", "btn_successivo", "#6fa24f", "#2c5a22",
                          lambda s, x, y: icon_arrow(s, x + 2, y, 24, "right"), 21, label_size=11)

    # the oval search button
    x, y, w, h = 336, 448, 153, 33
    s.open(id="btn_ricerca")
    cx, cy = x + w / 2, y + h / 2
    s.ellipse(cx, cy, w / 2 - 1, h / 2 - 0.5, fill=s.gradient([(0, "#f1dc9c"), (1, "#9c7630")]), stroke="#5b3b1c",
              stroke_width=1)
    s.ellipse(cx, cy, w / 2 - 4, h / 2 - 3.5, fill=s.gradient([(0, "#6d9f50"), (1, "#2c5a22")]))
    s.ellipse(cx, cy - 6, w / 2 - 18, 5, fill="#ffffff", fill_opacity=0.2)
    icon_magnifier(s, cx - 34, cy, 17)
    s.text(cx + 10, cy + 5.4, "Ricerca", 15, fill=CREAM)
    s.close()

    for (ex, ey), (eid, name, top, bottom, icon) in zip(ELEMENT_SPOTS, ELEMENTS):
        labelled_round_button(s, (ex, ey, 57, 73), name, f"btn_{eid}", top, bottom,
                              lambda s, x, y, icon=icon: icon(s, x, y, 30), 25, label_size=12)

    # the association's logo and the product's logo, right hand side
    emblem(s, 752.5, 301, 32, id="logo_associazione", label="Verbenia", label_colour=GREEN_DARK, label_size=12.5)
    wordmark(s, 636, 436, 157, 49, light=False, subtitle="archivio delle piante", id="logo_virenta")
    return s
