#!/bin/sh
# windows_zip_test.sh BUILD_DIR CPACK VERSION SOURCE_DIR OBJDUMP EMULATOR...:
# makes the Windows ZIP, checks that it holds one folder with the two programs,
# LIESMICH.txt and LICENSE.txt, that the programs import only what Windows
# has (windows_imports_test.sh), and runs them from it with EMULATOR (Wine).
set -eu
build=$1
cpack=$2
version=$3
source=$4
objdump=$5
shift 5
. "$(dirname "$0")/../support/require_tool.sh"
. "$(dirname "$0")/../support/pack_in.sh"
require_tool unzip unzip

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pack_in "$build" "$work/out" "$cpack" || exit 1
folder=quimo-cup-$version-win64
zip=$work/out/$folder.zip
[ -f "$zip" ] || {
    echo "no $zip; cpack made:"
    ls "$work/out"
    exit 1
}
fail() {
    echo "$zip: $1"
    exit 1
}

unzip -Z1 "$zip" | LC_ALL=C sort >"$work/names"
printf '%s\n' "$folder/LICENSE.txt" "$folder/LIESMICH.txt" \
    "$folder/quimo-cup-replay.exe" "$folder/quimo-cup.exe" |
    LC_ALL=C sort >"$work/expected"
diff "$work/expected" "$work/names" || fail "holds other files than expected"

unzip -q "$zip" -d "$work/unpacked"
text=$work/unpacked/$folder/LIESMICH.txt
lines=$(wc -l <"$text")
[ "$lines" -gt 20 ] || fail "LIESMICH.txt has only $lines lines"
[ "$(grep -c "$(printf '\r')\$" "$text")" -eq "$lines" ] ||
    fail "LIESMICH.txt has lines that do not end in CR LF"
[ -z "$(tail -c 1 "$text" | tr -d '\n')" ] ||
    fail "LIESMICH.txt does not end with a line end"
[ "$(LC_ALL=C tr -d '\r\n -~' <"$text" | wc -c)" -eq 0 ] ||
    fail "LIESMICH.txt holds bytes that are not printable 7-bit ASCII"
head -n 1 "$text" | grep -q "^Quimo-Cup $version " ||
    fail "LIESMICH.txt does not start with the version"
grep -q 'LICENSE\.txt' "$text" || fail "LIESMICH.txt does not name LICENSE.txt"
# Lines run to about 75 columns: a line far shorter whose next line goes on
# with the sentence is a wrap gone wrong.
tr -d '\r' <"$text" |
    awk 'length($0) > 1 && length($0) < 45 && prev_long && /[a-z]$/ &&
            !/^ / { print NR ": " $0; bad = 1 }
         { prev_long = length($0) > 60 } END { exit bad }' ||
    fail "LIESMICH.txt has a broken line wrap"

licence=$work/unpacked/$folder/LICENSE.txt
[ "$(grep -c "$(printf '\r')\$" "$licence")" -eq "$(wc -l <"$licence")" ] ||
    fail "LICENSE.txt has lines that do not end in CR LF"
[ "$(tr -d '\r' <"$licence")" = "$(cat "$source/LICENSE")" ] ||
    fail "LICENSE.txt is not the project's LICENSE"

sh "$(dirname "$0")/../binary/windows_imports_test.sh" "$objdump" --packed \
    "$work/unpacked/$folder/quimo-cup.exe" \
    "$work/unpacked/$folder/quimo-cup-replay.exe"
"$@" "$work/unpacked/$folder/quimo-cup.exe" </dev/null >"$work/run" ||
    fail "quimo-cup.exe failed"
cr=$(printf '\r')
{
    [ "$(wc -l <"$work/run")" -eq 3 ] &&
        [ "$(head -n 2 "$work/run")" = "$(printf 'Grendac Zufallsgenerator fuer den Quimo-Cup\r\n\r')" ] &&
        sed -n 3p "$work/run" | grep -Eqx "Spieler [A-Za-z]+ spielt auf (Sand|Hard|Rasen)$cr"
} || {
    od -c "$work/run"
    fail "quimo-cup.exe printed the above"
}
[ "$("$@" "$work/unpacked/$folder/quimo-cup-replay.exe" 42)" = \
    "Spieler Hesk spielt auf Rasen$cr" ] || fail "quimo-cup-replay.exe 42 is wrong"
