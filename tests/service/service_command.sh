#!/usr/bin/env bash
# vanorctl backup, restore and check-sums as an administrator's script runs them: the list of entries whose
# "Сумма" does not add up with its exit code, a backup copy, a refused restore that leaves the database as it
# was, and a restore that brings the copy back and keeps the former database beside it.
set -euo pipefail
bin=$1
data=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
db=$dir/data/vanor.fdb
count() { echo "select count(*) from $1;" | isql-fb -q -user SYSDBA "$db" | tr -dc '0-9'; }

"$bin/vanorctl" create-db "$db" >/dev/null
"$bin/vanorctl" check-sums --db "$db" >"$dir/out" || fail "a new database reported"

isql-fb -q -user SYSDBA -ch UTF8 -i "$data/service_sums.sql" "$db"
set +e
"$bin/vanorctl" check-sums --db "$db" >"$dir/out"; rc=$?
set -e
[ $rc = 1 ] || fail "check-sums ended with $rc, not 1"
for n in П-7 С-8 С-9 К-10 С-11; do grep -q -- "$n" "$dir/out" || fail "$n is not listed"; done
! grep -q -- "С-3" "$dir/out" || fail "an entry that adds up is listed"

"$bin/vanorctl" backup --db "$db" "$dir/copies" >"$dir/out" || fail "backup"
copy=$(ls "$dir/copies"/vanor*.fdb)
[ "$(ls -A "$dir/copies" | wc -l)" = 1 ] || fail "something beside the copy"
grep -q "Резервная копия данных создана" "$dir/out" || fail "the backup's message"

echo "not a database" >"$dir/garbage.fdb"
cp "$db" "$dir/before.fdb"
set +e
"$bin/vanorctl" restore "$dir/garbage.fdb" --db "$db" 2>"$dir/err"; rc=$?
set -e
[ $rc = 1 ] && grep -q "База данных другой программы" "$dir/err" || fail "a foreign file is not refused"
cmp -s "$db" "$dir/before.fdb" || fail "the database changed after a refused restore"

echo "delete from OGLAV; commit;" | isql-fb -q -user SYSDBA "$db"
[ "$(count OGLAV)" = 0 ] || fail "the entries were not deleted"
"$bin/vanorctl" restore "$copy" --db "$db" >"$dir/out" || fail "restore"
[ "$(count OGLAV)" = 11 ] || fail "the copy's entries are not back"
kept=$(sed -n 's/^Прежняя база данных сохранена: //p' "$dir/out")
[ -f "$kept" ] || fail "the former database is not kept beside it"
echo "service command: ok"
