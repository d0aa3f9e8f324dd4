#!/usr/bin/env bash
# Starts or stops a private Firebird server for the tests: its own configuration and security database
# in DIR, listening on a free loopback port, administrator password set without a prompt.
#   fbserver.sh start DIR PASSWORD   writes DIR/port and DIR/pid
#   fbserver.sh stop DIR
set -euo pipefail
cmd=$1 dir=$2
fbroot=/usr/lib/x86_64-linux-gnu/firebird/3.0

# The server detaches from the process that started it: find it by the root folder it was given.
stop_server() {
  local p
  for p in $(pgrep -x firebird || true); do
    if tr '\0' '\n' < "/proc/$p/environ" 2>/dev/null | grep -qx "FIREBIRD=$dir/root"; then
      kill "$p" 2>/dev/null || true
      for _ in $(seq 1 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$p" 2>/dev/null || true
    fi
  done
  rm -f "$dir/pid"
}
case "$cmd" in
start)
  password=$3
  [ -x /usr/sbin/firebird ] || { echo "fbserver: /usr/sbin/firebird is missing (package firebird3.0-server)" >&2; exit 1; }
  stop_server
  rm -rf "$dir" && mkdir -p "$dir/root" "$dir/lock" "$dir/data"
  for f in UDF lib plugins firebird.msg plugins.conf fbtrace.conf; do ln -s "$fbroot/$f" "$dir/root/$f"; done
  # The character sets are found only when the intl folder is a real one inside the root.
  mkdir "$dir/root/intl" && cp -L "$fbroot"/intl/* "$dir/root/intl/"
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
  cat > "$dir/root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
ServerMode = Super
AuthServer = Srp
UserManager = Srp
WireCrypt = Enabled
SecurityDatabase = $dir/root/security3.fdb
CONF
  echo "security.db = $dir/root/security3.fdb" > "$dir/root/databases.conf"
  export FIREBIRD=$dir/root FIREBIRD_LOCK=$dir/lock
  # A fresh security database with the administrator's password, made through the embedded engine.
  echo "create database '$dir/root/security3.fdb'; exit;" | isql-fb -q -user SYSDBA >/dev/null
  printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\nexit;\n" "$password" |
    isql-fb -q -user SYSDBA "$dir/root/security3.fdb" >/dev/null 2>&1 ||
    { echo "fbserver: could not make the security database" >&2; exit 1; }
  nohup /usr/sbin/firebird >"$dir/server.log" 2>&1 &
  echo $! > "$dir/pid"
  for _ in $(seq 1 100); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port" > "$dir/port"; exit 0; fi
    sleep 0.1
  done
  echo "fbserver: the server did not start; its log:" >&2; cat "$dir/server.log" >&2; exit 1
  ;;
stop)
  stop_server
  ;;
esac
