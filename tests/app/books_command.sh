#!/usr/bin/env bash
# vanorctl print of the books and the journal as a script runs it: a database named with --db, the period,
# one counterparty, the journal's quarter from --from, and clear refusals.
set -euo pipefail
bin=$1
data=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
text() { pdftotext -raw -enc UTF-8 "$1" - | tr -s ' \n\f' '   '; }

"$bin/vanorctl" create-db "$dir/books.fdb" >/dev/null
isql-fb -q -user SYSDBA -ch UTF8 -i "$data/register_books.sql" "$dir/books.fdb"
"$bin/vanorctl" check-db --db "$dir/books.fdb" >/dev/null || fail "check-db --db"

"$bin/vanorctl" print pr_kniga_r26 "$dir/sales.pdf" --db "$dir/books.fdb" --from 01.01.2026 --to 31.03.2026 \
  >/dev/null
t=$(text "$dir/sales.pdf")
grep -q "Продажа за период с 01.01.2026 по 31.03.2026" <<<"$t" || fail "the period"
grep -q "Всего 3121-70 1455-00 870-00" <<<"$t" || fail "the sales book's totals"

# One buyer: С-102 (600-00) and С-107 (250-00).
"$bin/vanorctl" print pr_kniga_r19 "$dir/beta.pdf" --db "$dir/books.fdb" --from 01.01.2026 --to 31.03.2026 \
  --counterparty Бета >/dev/null
t=$(text "$dir/beta.pdf")
grep -q "/ Бета /" <<<"$t" || fail "the counterparty in the title"
grep -q "Всего 850-00 " <<<"$t" || fail "one counterparty's totals"
! grep -q "С-101" <<<"$t" || fail "another counterparty printed"

# The journal prints the quarter of --from.
"$bin/vanorctl" print pr_jurna_p172 "$dir/journal.pdf" --db "$dir/books.fdb" --from 15.02.2026 >/dev/null
t=$(text "$dir/journal.pdf")
grep -q "за 1 квартал 2026 года" <<<"$t" || fail "the journal's quarter"
grep -q "П-201" <<<"$t" && grep -q "КП-205" <<<"$t" || fail "the journal's rows"

"$bin/vanorctl" print pr_sf_lst "$dir/list.xlsx" --db "$dir/books.fdb" --from 01.01.2026 --to 31.03.2026 >/dev/null
[ -s "$dir/list.xlsx" ] || fail "the invoice list to xlsx"

set +e
"$bin/vanorctl" print pr_jurna_r172 "$dir/x.pdf" --db "$dir/books.fdb" 2>"$dir/err"; rc=$?
[ $rc = 2 ] && grep -q -- "--from" "$dir/err" || fail "a journal without its quarter is not refused"
"$bin/vanorctl" print pr_kniga_r26 "$dir/x.pdf" --db "$dir/books.fdb" --from 31.02.2026 2>"$dir/err"; rc=$?
[ $rc = 2 ] && grep -q "ДД.ММ.ГГГГ" "$dir/err" || fail "a wrong date is not refused"
"$bin/vanorctl" print pr_kniga_r26 "$dir/x.pdf" --db "$dir/none.fdb" --from 01.01.2026 2>"$dir/err"; rc=$?
[ $rc = 1 ] && grep -q "не найдена" "$dir/err" || fail "a missing database is not refused"
set -e
[ ! -e "$dir/x.pdf" ] || fail "a file was written after a refusal"
echo "books command: ok"
