#!/bin/bash
# Installs the build into a scratch DESTDIR far from the build tree and
# checks what a user gets: every part in its place, nothing build-only,
# every program answering --help and --version, the installed programs
# reading the installed archive and loading the installed control library,
# and nothing resolved into the build tree.
#   installed_tree.sh BUILD_DIR VERSION
set -u
build=$(cd "$1" && pwd)
version=$2
root=$(mktemp -d /tmp/virenta-installed.XXXXXX)
home=$(mktemp -d /tmp/virenta-home.XXXXXX)
trap 'rm -rf "$root" "$home"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
usr=$root/usr
programs="virenta virenta-query virenta-mkdb virenta-rtf virenta-sheet scartino-call"

# Every part in its place.
expected="
bin/virenta bin/virenta-query bin/virenta-mkdb bin/virenta-rtf bin/virenta-sheet bin/scartino-call
lib/virenta/libScartino.so.3.0.4 lib/virenta/libScartino.so.3 lib/virenta/libScartino.so
share/virenta/Fogliopriprova.mdb share/virenta/html/acqua.rtf
share/applications/example.verbenia.Virenta.desktop
share/metainfo/example.verbenia.Virenta.metainfo.xml
share/icons/hicolor/scalable/apps/virenta.svg share/icons/hicolor/256x256/apps/virenta.png
share/doc/virenta/copyright share/doc/virenta/changelog.gz"
for p in $programs; do expected="$expected share/man/man1/$p.1.gz"; done
for f in $expected; do
    [ -e "$usr/$f" ] || fail "missing $f"
done
[ "$(readlink "$usr/lib/virenta/libScartino.so.3")" = libScartino.so.3.0.4 ] || fail "libScartino.so.3 does not point at libScartino.so.3.0.4"
ls "$usr/share/virenta/jpg/"*.jpg >/dev/null 2>&1 || fail "no photos in share/virenta/jpg"
[ "$(ls "$usr/share/virenta/html/"*.htm | wc -l)" -gt 1 ] || fail "no plant pages in share/virenta/html"
file "$usr/share/icons/hicolor/256x256/apps/virenta.png" | grep -q "256 x 256" || fail "the PNG icon is not 256x256"

# Nothing build-only: exactly the programs, no tests, benchmarks or generators.
installed_bin=$(cd "$usr/bin" && ls | sort | tr '\n' ' ')
[ "$installed_bin" = "$(echo $programs | tr ' ' '\n' | sort | tr '\n' ' ')" ] || fail "bin/ holds: $installed_bin"
strays=$(find "$root" -name 'tst_*' -o -name 'bench_*' -o -name 'virenta-content' -o -name 'virenta-benchdb' \
              -o -name 'virenta-screenshot' -o -name 'virenta-picture-png' -o -name '*.a')
[ -z "$strays" ] || fail "build-only files installed: $strays"

# The installed programs run with the build tree out of reach.
unset LD_LIBRARY_PATH
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=offscreen
# --help and --version answer on a console, with no display at all.
nodisplay="env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY"
for p in $programs; do
    $nodisplay "$usr/bin/$p" --version 2>/dev/null | grep -qx "[A-Za-z-]* $version" || fail "$p --version does not say $version"
    $nodisplay "$usr/bin/$p" --help 2>/dev/null | grep -q "^Usage: " || fail "$p --help has no usage line"
done
for elf in "$usr"/bin/* "$usr/lib/virenta/libScartino.so.3.0.4"; do
    resolved=$(ldd "$elf")
    ! grep -q "not found" <<<"$resolved" || fail "$elf: a library is not found: $(grep 'not found' <<<"$resolved")"
    ! grep -qF "$build" <<<"$resolved" || fail "$elf resolves into the build tree: $(grep -F "$build" <<<"$resolved")"
    runpath=$(readelf -d "$elf" | grep -E 'RPATH|RUNPATH')
    ! grep -qF "$build" <<<"$runpath" || fail "$elf keeps a search path into the build tree: $runpath"
done

# virenta-query reads the installed archive as the build tree's reads its own.
query="select Nomelatino from foglioprincipale order by Nomelatino"
installed_rows=$(printf 'tulipero\n' | "$usr/bin/virenta-query" --db "$usr/share/virenta/Fogliopriprova.mdb" --password-file - "$query") \
    || fail "installed virenta-query cannot read the installed archive"
build_rows=$("$build/bin/virenta-query" --db "$build/bin/Fogliopriprova.mdb" --password tulipero "$query")
[ "$(wc -l <<<"$installed_rows")" -gt 1 ] || fail "the installed archive has no plants"
[ "$installed_rows" = "$build_rows" ] || fail "the installed archive reads differently from the build's"

# virenta-sheet finds the installed archive and its plates by itself.
"$usr/bin/virenta-sheet" --out "$home/sheet.pdf" "Hypericum perforatum" \
    || fail "installed virenta-sheet cannot print a sheet of the installed archive"
if command -v pdfimages >/dev/null 2>&1; then
    [ "$(pdfimages -list "$home/sheet.pdf" 2>/dev/null | tail -n +3 | wc -l)" -eq 1 ] \
        || fail "the installed virenta-sheet printed no plate from share/virenta/jpg"
fi

# scartino-call, with nothing registered, loads the installed library: the
# loader's own record names the file it opened.
loads=$(cd / && LD_DEBUG=files TMPDIR=/percorso/di/prova "$usr/bin/scartino-call" TempDirectory 2>&1)
grep -qx "/percorso/di/prova" <<<"$loads" || fail "installed scartino-call did not answer TempDirectory: $loads"
grep -q "file=$usr/lib/virenta/libScartino.so .*dynamically loaded" <<<"$loads" \
    || fail "the installed library was not the one loaded: $(grep -i scartino <<<"$loads")"
! grep -qF "$build" <<<"$loads" || fail "something was loaded from the build tree: $(grep -F "$build" <<<"$loads")"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "installed tree complete and self-contained"
