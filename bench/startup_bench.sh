#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time of the release folder against the Debug build (the baseline): how long from
# starting the program until its main window is mapped, under Xvfb, in the demo package.
# Prints the median of each and their ratio.
# Usage: bench/startup_bench.sh [RUNS]   (after scripts/build and scripts/release)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}

if [ "${STARTUP_BENCH_IN_X:-}" != 1 ]; then
  STARTUP_BENCH_IN_X=1 exec tests/e2e/in_x_server.sh -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime WINEPREFIX=$work/prefix
mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir -p "$WINEPREFIX/dosdevices"
unset QT_QPA_PLATFORM
mkdir "$work/debug" "$work/release"
cp -r demo/package/. "$work/debug/"
cp -r demo/package/. "$work/release/"
cp -a build/carinstaller build/.carinstaller "$work/debug/"
cp -a dist/carinstaller/. "$work/release/"

milliseconds_to_window() { # FOLDER
  local start pid
  start=$(date +%s%N)
  (cd "$1" && exec ./carinstaller) &
  pid=$!
  until xdotool search --onlyvisible --name "^Torvane Car Mod Installer v1.3b by Kalvo\$" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "the wizard in $1 ended before its window" >&2; exit 1; }
  done
  echo $((($(date +%s%N) - start) / 1000000))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of each first, so that both read their files from the page cache.
milliseconds_to_window "$work/debug" >/dev/null
milliseconds_to_window "$work/release" >/dev/null
debug=() release=()
for _ in $(seq "$runs"); do
  debug+=("$(milliseconds_to_window "$work/debug")")
  release+=("$(milliseconds_to_window "$work/release")")
done
d=$(printf '%s\n' "${debug[@]}" | median)
r=$(printf '%s\n' "${release[@]}" | median)
echo "start-up until the main window is mapped, median of $runs runs:"
echo "  Debug build (baseline, system Qt): ${d} ms"
echo "  release folder (bundled Qt):       ${r} ms   ratio $(awk -v r="$r" -v d="$d" 'BEGIN { printf "%.2f", r / d }')"
