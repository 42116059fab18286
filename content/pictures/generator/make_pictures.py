#!/usr/bin/env python3
"""Writes every picture of the program into content/pictures/.

The SVG files are the content that the program compiles in; this script is
how they were drawn. Run it after changing a drawing and commit its output:
    python3 content/pictures/generator/make_pictures.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import archive_window  # noqa: E402
import shell_windows  # noqa: E402
import small_pictures  # noqa: E402

OUT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PICTURES = {
    "finestra_piante.svg": archive_window.build,
    "menu_principale.svg": shell_windows.frm_main,
    "menu_associazione.svg": shell_windows.form2,
    "informazioni.svg": shell_windows.informazioni,
    "bibliografia.svg": shell_windows.bibliografia,
    "visore_elementi.svg": shell_windows.elementi,
    "splash.svg": small_pictures.splash,
    "sviluppo.svg": small_pictures.sviluppo,
    "ringraziamenti.svg": small_pictures.ringraziamenti,
    "copertina.svg": small_pictures.copertina,
    "copertina_piccola.svg": small_pictures.copertina_piccola,
    "pulsante_pagina.svg": small_pictures.command1,
    "foto_mancante.svg": small_pictures.picture2,
    "icona.svg": small_pictures.icona,
    "scartino_toolbox.svg": small_pictures.scartino_toolbox,
    "cursors/mano.svg": small_pictures.mano,
    "cursors/mano_aperta.svg": small_pictures.mano_aperta,
}


def main():
    for name, build in PICTURES.items():
        path = os.path.join(OUT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(build().render())
        print(name)


if __name__ == "__main__":
    main()
