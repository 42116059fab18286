#!/bin/sh
# Seeds for fuzz_jet_open beside the peer files: databases our writer makes
# with what the peers lack. A memo over several pages (a long-value
# chain), with and without a password; six tables; a table over several
# data pages; text that begins with U+FEFF.
#   fuzz/jet/make-open-seeds.sh build/bin/virenta-mkdb OUT_DIR
set -eu
mkdb=$1
out=$2
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Words with CJK characters keep the memo uncompressed: two bytes a
# character, so 4,000 words lie on a chain of about six pages.
words() {
    awk -v n="$1" -v seed="$2" 'BEGIN {
        split("infuso tosse febbre radice foglie decotto calore umidità stomaco fegato 根 茶 花", w, " ")
        srand(seed); s = ""
        for (i = 0; i < n; ++i) s = s (i ? " " : "") w[int(rand() * 13) + 1]
        print s }'
}

{
    printf 'ID:long\tNomelatino:text(50)\tIndicazioni:memo\n'
    printf '1\tPianta lunga\t%s\n' "$(words 4000 1)"
    printf '2\tPianta breve\t%s\n' "$(words 20 2)"
    printf '3\t\\N\t\\N\n'
} > "$tmp/chain.tsv"
"$mkdb" --out "$out/chain.mdb" "$tmp/chain.tsv"
"$mkdb" --out "$out/chain-password.mdb" --password password "$tmp/chain.tsv"

set --
for k in 0 1 2 3 4 5; do
    {
        printf 'C%s:long\tNome:text(20)\tNota:memo\n' "$k"
        for i in $(seq 0 $((k + 1))); do
            printf '%s\tr%s\t%s\n' "$i" "$i" "$(words $((k + 3)) $((k * 10 + i)))"
        done
    } > "$tmp/t$k.tsv"
    set -- "$@" --table "T$k" "$tmp/t$k.tsv"
done
"$mkdb" --out "$out/tables.mdb" "$@"

{
    printf 'ID:long\tNome:text(30)\n'
    seq 0 399 | awk '{ printf "%d\tPianta %04d\n", $1, $1 }'
} > "$tmp/rows.tsv"
"$mkdb" --out "$out/rows.mdb" "$tmp/rows.tsv"

{
    printf 'ID:long\tNome:text(30)\tNota:memo\n'
    printf '1\t\357\273\277abc\t\357\273\277中文\n'
    printf '2\t\357\273\277\t\357\273\277%s\n' "$(printf 'x%.0s' $(seq 1500))"
} > "$tmp/bom.tsv"
"$mkdb" --out "$out/bom.mdb" "$tmp/bom.tsv"
