#!/bin/bash
# Builds the Debian package with CPack into a scratch folder and checks it:
# dependencies computed from the binaries (libmdb and Qt among them) and no
# error from lintian. Skips (77) only when dpkg-deb or lintian is missing.
#   debian_package.sh BUILD_DIR VERSION
set -u
build=$(cd "$1" && pwd)
version=$2
for tool in dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
out=$(mktemp -d /tmp/virenta-deb.XXXXXX)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$out"/virenta_"$version"_*.deb 2>/dev/null)
[ -f "$deb" ] || { ls "$out"; echo "FAIL: no virenta_${version}_*.deb"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libmdb3 libqt6widgets6 libqt6svg6 libsqlite3-0 libc6; do
    grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library"
done
[ "$(dpkg-deb -f "$deb" Package)" = virenta ] || fail "package name is not virenta"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"

# lintian refuses nothing as an error; its warnings are shown for the record.
lintian --fail-on error --no-tag-display-limit "$deb" || fail "lintian reports errors"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "package $(basename "$deb") built, no lintian error"
