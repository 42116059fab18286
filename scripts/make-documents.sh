#!/bin/sh
# Rebuilds the stored RTF documents from their HTML sources with LibreOffice,
# so that they are written by an ordinary word processor. Run it after
# editing content/documents/sources/; commit both.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
src="$here/content/documents/sources"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
convert() { # outdir files...
  out=$1; shift
  soffice -env:UserInstallation="file://$profile" --headless \
    --infilter="HTML (StarWriter)" --convert-to "rtf:Rich Text Format" \
    --outdir "$out" "$@" >/dev/null
}
convert "$here/content/documents/info" \
  "$src/presentazione.html" "$src/curriculum.html" "$src/attivita.html" \
  "$src/iscrizione.html" "$src/bibliografia.html"
if [ -f "$src/legno.html" ]; then
  convert "$here/content/documents/elements" \
    "$src/legno.html" "$src/fuoco.html" "$src/terra.html" \
    "$src/metallo.html" "$src/acqua.html"
fi
