#!/usr/bin/env bash
# Sets up and starts the program on the embedded database: installs packages, builds, creates
# build/bin/data/vanor.fdb and build/bin/vanor.ini when they are missing (an existing database is upgraded),
# then starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
bin=${BUILD_DIR:-$root/build}/bin
[ -f "$bin/vanor.ini" ] || printf '[db]\nmode=fbembed\n' > "$bin/vanor.ini"
if [ -f "$bin/data/vanor.fdb" ]; then
  # A database of an earlier version is brought up to date (a copy is kept beside it first).
  "$bin/vanorctl" upgrade-db "$bin/data/vanor.fdb"
else
  "$bin/vanorctl" create-db "$bin/data/vanor.fdb"
fi
"$bin/vanorctl" check-db "$bin/data/vanor.fdb"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the program is built and its database is ready; start it from a desktop session with $bin/vanor"
  exit 0
fi
exec "$bin/vanor"
