#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in an X server of its own (Xvfb) and ends the server afterwards; used by the
# end-to-end tests, the release test, the demo and the start-up benchmark.
# Usage: in_x_server.sh [-s "SERVER ARGUMENTS"] COMMAND [ARGUMENT...]
# The server takes the first free display number itself (-displayfd), so runs started at the
# same moment, from other test runs or other checkouts, never pick the same number, and the
# command starts only once the server accepts connections with the command's credentials.
set -euo pipefail
server_args=(-screen 0 1024x768x24)
if [ "${1:-}" = "-s" ]; then
  read -ra server_args <<<"$2"
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: in_x_server.sh [-s ARGS] COMMAND [ARGUMENT...]" >&2; exit 2; }

dir=$(mktemp -d)
server=""
end_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap end_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server takes every cookie in its file, whatever display the entry names; the client's
# entry for the display follows once its number is known.
cookie=$(mcookie)
touch "$dir/auth"
xauth -q -f "$dir/auth" add :0 . "$cookie"
mkfifo "$dir/number"
Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$dir/auth" "${server_args[@]}" \
  3>"$dir/number" >"$dir/server.log" 2>&1 &
server=$!
number=""
read -r number <"$dir/number" || true
if [ -z "$number" ]; then
  echo "in_x_server: Xvfb did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
xauth -q -f "$dir/auth" add ":$number" . "$cookie"
export DISPLAY=":$number" XAUTHORITY="$dir/auth"

# The server names its display once it listens; one connection made proves it.
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  kill -0 "$server" 2>/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  sleep 0.1
done
xdotool getdisplaygeometry >/dev/null || { echo "in_x_server: no connection to $DISPLAY" >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
