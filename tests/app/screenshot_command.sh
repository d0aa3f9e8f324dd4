#!/usr/bin/env bash
# vanor --list and vanor --screenshot as a user runs them: every window named, a picture of the given size
# made from a given database, clear refusals for what cannot be done.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

list=$("$bin/vanor" --list)
for name in main about S_OFFIC_bk S_KLIEN_fm S_KLIEN_bk S_TOVAR_fm S_TOVAR_bk S_EDIZM_fm S_EDIZM_bk S_LAND_fm \
            S_LAND_bk V_OPERA_fm V_OPERA_bk; do
  grep -q "^$name " <<<"$list" || fail "--list does not name $name"
done

"$bin/vanorctl" create-db "$dir/demo.fdb" >/dev/null
"$bin/vanor" --screenshot S_LAND_fm "$dir/land.png" --db "$dir/demo.fdb" --size 300x400 >/dev/null
[ "$(head -c 8 "$dir/land.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "not a PNG"
# The picture is the window (300 × 400) under its title strip.
width=$((16#$(od -An -tx1 -j16 -N4 "$dir/land.png" | tr -d ' \n')))
height=$((16#$(od -An -tx1 -j20 -N4 "$dir/land.png" | tr -d ' \n')))
[ "$width" = 300 ] || fail "width $width"
[ "$height" -gt 400 ] && [ "$height" -lt 460 ] || fail "height $height"

# Without --db a new database of the program's own rows is used; nothing is written beside the program.
before=$(ls "$bin")
"$bin/vanor" --screenshot main "$dir/main.png" >/dev/null
[ -s "$dir/main.png" ] || fail "no picture of the main window"
[ "$(ls "$bin")" = "$before" ] || fail "files written beside the program"

set +e
"$bin/vanor" --screenshot nowindow "$dir/x.png" 2>"$dir/err"; rc=$?
set -e
[ $rc = 2 ] && grep -q "vanor --list" "$dir/err" || fail "an unknown window is not refused clearly"
set +e
"$bin/vanor" --screenshot main "$dir/x.png" --db "$dir/none.fdb" 2>"$dir/err"; rc=$?
set -e
[ $rc = 1 ] && grep -q "не найдена" "$dir/err" || fail "a missing database is not refused clearly"
[ ! -e "$dir/x.png" ] || fail "a picture was written after a refusal"
echo "screenshot command: ok"
