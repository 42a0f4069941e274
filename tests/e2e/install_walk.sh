#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the real program in a real X server through a whole installation: English on the
# language page, the introduction, the game folder typed into the path box, a car chosen by
# keys with the backup of its models, a colour variant, the sounds and the vehicle table with
# their backups, an add-on colour, and the finish. Then every file the run should have
# written into the game folder is compared byte for byte.
# Usage: install_walk.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/wizard_walk.sh"

# Start over inside a fresh X server of our own.
if [ "${2:-}" != "--in-x" ]; then
  exec "$(dirname "$0")/in_x_server.sh" bash "$0" "$program" --in-x
fi

shots=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pkg="$work/package"
game="$work/prefix/drive_c/Torvane"
mkdir -p "$work/prefix/dosdevices"
ln -s ../drive_c "$work/prefix/dosdevices/c:"
make_walk_package "$pkg" "$program"
make_walk_game "$game"
stock="$work/stock"
cp -r "$game" "$stock"

cd "$pkg"
WINEPREFIX="$work/prefix" ./carinstaller >"$work/wizard.log" 2>&1 &
pid=$!
wait_for_wizard
walk_to_finish 'C:\Torvane\'
wait_for_installation "$game" || true

fail() {
  echo "$1" >&2
  command -v import >/dev/null && import -window root "$shots/install-walk-failure.png" || true
  cat "$work/wizard.log" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
}
same() { # EXPECTED ACTUAL
  [ -f "$2" ] || fail "missing: ${2#"$work"/}"
  cmp -s "$1" "$2" || fail "differs: ${2#"$work"/} (expected ${1#"$work"/})"
}

same "$pkg/models/car.4ds" "$game/MODELS/FORDTCO00.4DS"
same "$pkg/models/car.4ds" "$game/MODELS/FORDTCO10.4DS"
same "$pkg/models/crash.4ds" "$game/MODELS/FORDTRUN.4DS"
same "$stock/MODELS/FORDTCO00.4DS" "$game/install_backup/fordtco00.4ds"
same "$stock/MODELS/FORDTCO10.4DS" "$game/install_backup/fordtco10.4ds"
same "$stock/MODELS/FORDTRUN.4DS" "$game/install_backup/fordTrun.4ds"
same "$pkg/color/red.bmp" "$game/maps/body.bmp"
same "$pkg/addoncolor/roof.bmp/blue.bmp" "$game/maps/roof.bmp"
same "$pkg/sounds/on.wav" "$game/sounds/fordT_on.wav"
same "$pkg/sounds/horn.wav" "$game/sounds/horn11.wav"
same "$stock/sounds/fordT_off.wav" "$game/sounds/fordT_off.wav"
same "$stock/sounds/fordT_on.wav" "$game/install_backup/fordT_on.wav"
same "$stock/sounds/fordT_off.wav" "$game/install_backup/fordT_off.wav"
same "$pkg/tables/vehicles.bin" "$game/tables/vehicles.bin"
same "$stock/tables/vehicles.bin" "$game/install_backup/vehicles.bin"

printf 'body.bmp\r\nroof.bmp\r\n' >"$work/1.txt"
same "$work/1.txt" "$game/carchanger/cars/1.txt"
# One row: caption "Roadster", sub-items "Bolt Ace Coupe (blue)" and "1", image index 0.
printf 'LVF\x01\x00\x02\x00\x00\x00\x00\x00\x08\x00Roadster\x15\x00Bolt Ace Coupe (blue)\x01\x001' \
  >"$work/carlist.sav"
same "$work/carlist.sav" "$game/carchanger/cars/carlist.sav"

# Nothing else: no second spelling of a game file, no work file left behind; the undo record
# of the run aside.
expected_files=17
found=$(find "$game" -path "$game/carchanger/undo" -prune -o -type f -print | wc -l)
[ "$found" -eq "$expected_files" ] ||
  fail "the game folder holds $found files, not $expected_files: $(cd "$game" && find . -type f | sort)"

click_page_button 248        # Fertig: exit
wizard_ends || fail "the wizard is still running after its exit button"
echo "installation walk: every file in place, byte for byte"

# Undone from a terminal without a display: the game folder is
# the stock one again, byte for byte, folders included.
unset DISPLAY
./carinstaller --undo --game "$game" >"$work/undo.log" 2>&1 || fail "undo failed: $(cat "$work/undo.log")"
diff -r "$stock" "$game" >&2 || fail "the undo left the game folder different from the stock one"
echo "undo: the game folder is the stock one again"
