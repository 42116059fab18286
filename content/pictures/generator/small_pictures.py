"""Splash, credits, thanks, book cover, page button, no-photo notice, the
program icon, the control's toolbox picture and the two pointers."""

from svg import HAND, SANS, SERIF, Svg, fmt, leaf_path
from style import (BARK, CREAM, GOLD, GOLD_LIGHT, GREEN, GREEN_DARK, GREEN_MID, INK, PAPER_EDGE, emblem, leafy_ground,
                   parchment_sheet, sprig, wordmark)
from shell_windows import ASSOCIATION_FULL

VERSION = "Versione 1.0"


def splash():
    s = Svg(400, 311, "Virenta")
    s.open(id="background")
    leafy_ground(s, 400, 311, seed=77, count=40)
    parchment_sheet(s, 14, 14, 372, 283, r=14)
    sprig(s, 26, 276, 90, -40, seed=4, colour=GREEN_MID, flowers="#9b6fc3", scale=0.8)
    s.close()
    wordmark(s, 40, 40, 320, 110, light=False, subtitle="piante officinali e fitoterapia", id="logo_virenta")
    s.text(200, 186, VERSION, 15, family=SANS, weight="normal", fill=INK, id="versione")
    s.line(110, 200, 290, 200, stroke=GOLD, stroke_width=1)
    emblem(s, 318, 236, 32, id="emblema", label=None)
    s.text(200, 236, "per l'Associazione", 12, family=SERIF, style="italic", weight="normal", fill=BARK)
    s.text(200, 256, "Verbenia", 18, family=SERIF, style="italic", fill=GREEN_DARK)
    return s


def sviluppo():
    s = Svg(400, 300, "Virenta - sviluppo")
    s.open(id="background")
    leafy_ground(s, 400, 300, seed=88, count=40)
    parchment_sheet(s, 10, 10, 380, 280, r=12)
    s.close()
    wordmark(s, 40, 18, 320, 70, light=False, subtitle=VERSION, id="logo_virenta")
    lines = [
        ("Progetto e testi", "Associazione Verbenia"),
        ("Programmazione", "Gruppo di sviluppo Virenta"),
        ("Disegni", "Gruppo di sviluppo Virenta"),
    ]
    y = 112
    for role, who in lines:
        s.text(150, y, role, 12, family=SANS, weight="normal", style="italic", fill=BARK, anchor="end")
        s.text(160, y, who, 12.5, family=SANS, fill=INK, anchor="start")
        y += 20
    # the window writes the developer's address on this plain band
    s.text(202, 189, "Segnalazioni", 11.5, family=SANS, weight="normal", style="italic", fill=BARK, anchor="end",
           id="segnalazioni")
    s.rect(210, 172, 173, 26, rx=4, fill=CREAM, stroke=PAPER_EDGE, stroke_width=1, id="fascia_email")
    s.text(200, 232, "Fare clic sull'immagine per chiuderla", 11, family=SERIF, style="italic", weight="normal",
           fill=BARK)
    s.text(200, 270, "Dati di esempio - " + ASSOCIATION_FULL, 9.5, family=SANS, weight="normal", fill="#7a6a4a")
    return s


def ringraziamenti():
    s = Svg(800, 600, "Virenta - ringraziamenti")
    s.rect(0, 0, 800, 600, fill="#000000")
    s.open(id="background")
    parchment_sheet(s, 70, 50, 660, 500, r=18)
    sprig(s, 86, 520, 130, -35, seed=5, colour=GREEN_MID, flowers="#9b6fc3")
    sprig(s, 714, 80, 130, 145, seed=7, colour=GREEN_MID, flowers="#9b6fc3")
    s.close()
    s.text(400, 130, "Ringraziamenti", 40, family=SERIF, style="italic", fill=GREEN_DARK, id="titolo")
    s.line(250, 148, 550, 148, stroke=GOLD, stroke_width=1.5)
    body = [
        "Questo archivio di piante officinali nasce dal lavoro",
        "dei soci, dei docenti e degli allievi dell'Associazione Verbenia,",
        "che in molti anni di studio hanno raccolto, verificato",
        "e descritto le piante qui presentate.",
        "",
        "Un ringraziamento particolare va a chi ha prestato",
        "le fotografie, a chi ha riletto le schede",
        "e a tutti coloro che hanno creduto nel progetto.",
    ]
    y = 210
    for line in body:
        if line:
            s.text(400, y, line, 19, family=SERIF, weight="normal", fill=INK)
        y += 30
    s.text(400, 480, "Grazie a tutti.", 22, family=SERIF, style="italic", fill=BARK)
    s.text(400, 528, "Fare clic o premere un tasto per chiudere", 12, family=SANS, weight="normal",
           style="italic", fill="#7a6a4a")
    return s


def cover(s, x, y, w, h):
    """The front cover of the reference book, in a w x h box."""
    k = w / 124.0
    s.rect(x, y, w, h, fill=s.gradient([(0, "#2f5a2a"), (1, "#17301a")]))
    s.rect(x + 4 * k, y + 4 * k, w - 8 * k, h - 8 * k, fill="none", stroke=GOLD, stroke_width=1.2 * k)
    s.text(x + w / 2, y + 24 * k, "MANUALE DI", 8.5 * k, family=SERIF, fill=GOLD_LIGHT)
    s.text(x + w / 2, y + 40 * k, "Fitoterapia", 16 * k, family=SERIF, style="italic", fill=CREAM)
    # a plate with a plant drawing
    s.rect(x + 18 * k, y + 50 * k, w - 36 * k, 86 * k, fill="#f3ead2", stroke=GOLD, stroke_width=1 * k)
    sprig(s, x + w / 2, y + 130 * k, 70 * k, -90, seed=19, colour=GREEN_MID, flowers="#9b6fc3", leaves=6)
    s.text(x + w / 2, y + 152 * k, "Edizioni Verbenia", 8 * k, family=SERIF, style="italic", weight="normal",
           fill=GOLD_LIGHT)
    s.text(x + w / 2, y + 166 * k, "a cura dei docenti", 6.5 * k, family=SANS, weight="normal", fill=CREAM)


def copertina_piccola():
    s = Svg(124, 176, "Copertina")
    cover(s, 0, 0, 124, 176)
    return s


def copertina():
    """The book's jacket opened flat: back cover, spine and front cover."""
    s = Svg(800, 600, "Copertina")
    s.rect(0, 0, 800, 600, fill="#3a2a1a")
    s.rect(0, 0, 800, 600, fill=s.radial([(0, "#6a4d30"), (1, "#2a1c10")]))
    fw, fh = 372, 528
    y0 = 36
    s.rect(22, y0 + 8, 2 * fw + 36, fh, fill="#000000", fill_opacity=0.4)
    # back cover
    bx = 18
    s.rect(bx, y0, fw, fh, fill=s.gradient([(0, "#2f5a2a"), (1, "#17301a")]))
    s.rect(bx + 12, y0 + 12, fw - 24, fh - 24, fill="none", stroke=GOLD, stroke_width=2)
    blurb = [
        "Un manuale pratico per conoscere",
        "le piante officinali: il nome volgare",
        "e latino, la famiglia, l'habitat,",
        "le parti usate, i principi attivi,",
        "le proprietà, le indicazioni",
        "e la posologia di ciascuna pianta,",
        "con la lettura dei cinque elementi",
        "della tradizione cinese.",
    ]
    yy = y0 + 110
    for line in blurb:
        s.text(bx + fw / 2, yy, line, 17, family=SERIF, weight="normal", fill=CREAM)
        yy += 28
    s.text(bx + fw / 2, y0 + fh - 60, "Edizioni Verbenia", 18, family=SERIF, style="italic", fill=GOLD_LIGHT)
    s.text(bx + fw / 2, y0 + fh - 36, "copertina di esempio", 12, family=SANS, weight="normal", fill="#cfc6a8")
    # spine
    sx = bx + fw
    s.rect(sx, y0, 36, fh, fill=s.gradient([(0, "#12260f"), (0.5, "#2f5a2a"), (1, "#12260f")], 0, 0, 1, 0))
    s.line(sx + 4, y0 + 20, sx + 4, y0 + fh - 20, stroke=GOLD, stroke_width=1)
    s.line(sx + 32, y0 + 20, sx + 32, y0 + fh - 20, stroke=GOLD, stroke_width=1)
    # front cover
    cover(s, sx + 36, y0, fw, fh)
    return s


def command1():
    """Face of the page button: a leaf-marked page and a globe."""
    s = Svg(57, 49, "Pagina della pianta")
    s.rect(0, 0, 57, 49, fill="#e0e0e0")
    s.path("M14,4 L36,4 L44,12 L44,44 L14,44 Z", fill="#fbf6e6", stroke="#6b4526", stroke_width=1.4,
           stroke_linejoin="round")
    s.path("M36,4 L36,12 L44,12", fill="#ead9b4", stroke="#6b4526", stroke_width=1.2, stroke_linejoin="round")
    for i, yy in enumerate((17, 22, 27)):
        s.line(18, yy, 33 if i == 0 else 38, yy, stroke="#a08a60", stroke_width=1.4)
    s.open(transform="translate(19,38) rotate(-35)")
    s.path(leaf_path(14, 4.5), fill=GREEN_MID, stroke=GREEN_DARK, stroke_width=0.8)
    s.close()
    # globe: the page opens in the browser
    s.circle(41, 36, 9.5, fill="#3d7fb8", stroke="#1d4468", stroke_width=1.2)
    s.path("M31.5,36 L50.5,36 M41,26.5 L41,45.5", stroke="#d8ecff", stroke_width=1, fill="none")
    s.ellipse(41, 36, 4.2, 9.5, fill="none", stroke="#d8ecff", stroke_width=1)
    return s


def picture2():
    """The notice shown where a plant has no photo."""
    s = Svg(41, 41, "Foto non disponibile")
    s.rect(0, 0, 41, 41, fill="#c0c0c0")
    s.rect(11, 5, 19, 12.5, rx=2, fill="#fbf6e6", stroke="#5a4a30", stroke_width=1)
    s.rect(17, 3, 7, 3.5, rx=1, fill="#5a4a30")
    s.circle(20.5, 11.5, 3.8, fill=GREEN, stroke="#ffffff", stroke_width=0.9)
    s.line(10, 19, 31, 2.5, stroke="#b3261e", stroke_width=2.2, stroke_linecap="round")
    s.text(20.5, 29, "senza", 10, family=SANS, fill="#1a1a1a")
    s.text(20.5, 39, "foto", 10, family=SANS, fill="#1a1a1a")
    return s


def icona():
    s = Svg(256, 256, "Virenta")
    s.rect(8, 8, 240, 240, rx=52, fill=s.gradient([(0, "#5f9c45"), (1, "#1f3f1c")]))
    s.rect(8, 8, 240, 240, rx=52, fill="none", stroke="#173014", stroke_width=3)
    s.rect(20, 20, 216, 216, rx=42, fill="none", stroke=GOLD_LIGHT, stroke_width=3, stroke_opacity=0.8)
    s.open(transform="translate(62,196) rotate(-50)")
    s.path(leaf_path(190, 58), fill=s.gradient([(0, "#f3f8d8"), (1, "#b9dc86")], 0, 0, 1, 0), stroke="#1c3a18",
           stroke_width=3)
    s.path("M-18,0 L180,0", stroke="#2b5a22", stroke_width=6, stroke_linecap="round", fill="none")
    for i in range(1, 6):
        px = 190 * i / 6.5
        s.path(f"M{fmt(px)},0 Q{fmt(px+14)},-20 {fmt(px+22)},{fmt(-40*(1-i/8))}", stroke="#2b5a22", stroke_width=3.5,
               fill="none", stroke_linecap="round")
        s.path(f"M{fmt(px)},0 Q{fmt(px+14)},20 {fmt(px+22)},{fmt(40*(1-i/8))}", stroke="#2b5a22", stroke_width=3.5,
               fill="none", stroke_linecap="round")
    s.close()
    return s


def scartino_toolbox():
    """Toolbox face of the file utility control: a folder and a page."""
    s = Svg(16, 16, "Scartino")
    s.path("M1,4 L6,4 L7.5,5.5 L15,5.5 L15,14 L1,14 Z", fill="#d9a53c", stroke="#6b4a12", stroke_width=1,
           stroke_linejoin="round")
    s.path("M5,2 L10,2 L12,4 L12,11 L5,11 Z", fill="#ffffff", stroke="#404040", stroke_width=0.8, stroke_linejoin="round")
    s.path("M1,7 L15,7 L14,14 L2,14 Z", fill="#f0c15a", stroke="#6b4a12", stroke_width=1, stroke_linejoin="round")
    s.path("M9.5,9.5 L13.5,9.5 M12,8 L13.5,9.5 L12,11", stroke="#1f5f99", stroke_width=1.3, fill="none",
           stroke_linecap="round", stroke_linejoin="round")
    return s


def mano():
    """Pointing hand, 32 x 32; the fingertip is the hot spot (12, 1)."""
    s = Svg(32, 32, "mano")
    d = ("M12,1 C10.4,1 9.5,2.2 9.5,3.6 L9.5,15.5 L8.2,14.3 C7,13.2 5.2,13.3 4.3,14.5 C3.5,15.5 3.8,16.8 4.6,17.8 "
         "L9.6,24.5 C10.8,26.3 11.5,27.2 11.5,29 L11.5,31 L24.5,31 L24.5,28.5 C26.2,26.5 27,24.8 27,22 L27,15.2 "
         "C27,13.9 26,13 24.8,13 C23.8,13 23,13.7 22.9,14.6 L22.9,13.6 C22.9,12.3 21.9,11.4 20.7,11.4 "
         "C19.6,11.4 18.7,12.1 18.6,13.1 L18.6,12.3 C18.6,11 17.6,10.1 16.4,10.1 C15.3,10.1 14.5,10.8 14.4,11.7 "
         "L14.4,3.6 C14.4,2.2 13.5,1 12,1 Z")
    s.open(transform="translate(0,0.6)")
    s.path(d, fill="#ffffff", stroke="#000000", stroke_width=1.1, stroke_linejoin="round")
    s.path("M18.6,13.1 L18.6,18.5 M22.9,14.6 L22.9,19 M14.4,11.7 L14.4,18", stroke="#000000", stroke_width=1,
           fill="none", stroke_linecap="round")
    s.close()
    return s


def mano_aperta():
    """Open hand, 32 x 32; the hot spot is the palm's centre (16, 14)."""
    s = Svg(32, 32, "mano aperta")
    d = ("M9,30 L9,26.5 C6.5,24 4.2,20.5 2.6,17.4 C1.9,16 2.6,14.8 3.8,14.6 C4.8,14.4 5.7,15 6.3,16 L8.2,19 "
         "L8.2,7.5 C8.2,6.2 9.1,5.4 10.2,5.4 C11.3,5.4 12.2,6.2 12.2,7.5 L12.2,10.5 L12.6,10.5 L12.6,3.4 "
         "C12.6,2.1 13.5,1.3 14.6,1.3 C15.7,1.3 16.6,2.1 16.6,3.4 L16.6,10.5 L17,10.5 L17,4.6 C17,3.3 17.9,2.5 19,2.5 "
         "C20.1,2.5 21,3.3 21,4.6 L21,11 L21.4,11 L21.4,8 C21.4,6.7 22.3,5.9 23.4,5.9 C24.5,5.9 25.4,6.7 25.4,8 "
         "L25.4,21 C25.4,24 24.4,26 23,27.5 L23,30 Z")
    s.path(d, fill="#ffffff", stroke="#000000", stroke_width=1.1, stroke_linejoin="round")
    return s
