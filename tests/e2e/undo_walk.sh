#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the real program in a real X server: a whole installation into the game folder that
# the registry entry names, then the wizard started again, the undo link on its first page,
# the newest installation undone in the installations window after its question. The game
# folder is then the stock one again, byte for byte, folders included.
# Usage: undo_walk.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")

# Start over inside a fresh X server of our own.
if [ "${2:-}" != "--in-x" ]; then
  exec "$(dirname "$0")/in_x_server.sh" bash "$0" "$program" --in-x
fi
source "$(dirname "$0")/wizard_walk.sh"

shots=$PWD
make_package "$program"
pkg="$work/package"
game="$work/prefix/drive_c/Torvane"
mkdir -p "$pkg"/{models,maps} "$game"/{MODELS,maps}
printf 'Roadster, Anna, anna@example.org\r\ncar.4ds\r\n\r\nbody.bmp\r\n' >"$pkg/setup.ini"
random() { head -c "$1" /dev/urandom >"$2"; }
random 70000 "$pkg/models/car.4ds"
random 5000 "$pkg/maps/body.bmp"
# Row 1 of the catalogue in the game's own letter case, and a texture the run replaces.
random 9000 "$game/MODELS/FORDTCO00.4DS"
random 9000 "$game/MODELS/FORDTCO10.4DS"
random 4000 "$game/maps/body.bmp"
stock="$work/stock"
cp -r "$game" "$stock"
# The game's registry entry names C:\Torvane\, so the path box is preset with it.
cat >"$work/prefix/system.reg" <<'REG'
WINE REGISTRY Version 2
;; All keys relative to REGISTRY\\Machine

#arch=win32

[Software\\Quintrel\\Torvane] 1797839407
#time=1dd911fe5779a64
"idir"=hex:43,3a,5c,54,6f,72,76,61,6e,65,5c,00
REG

fail() {
  echo "$1" >&2
  command -v import >/dev/null && import -window root "$shots/undo-walk-failure.png" || true
  cat "$work/wizard.log" >&2
  stop_wizard
  exit 1
}

# The installation: English, the introduction, the first car of the list, finish.
start_wizard
wait_for_wizard
click_page 16 120            # Sprache: "english"
click_page_button 128        # next
click_page_button 128        # Einleitung: next
click_page 100 162           # Waehlen: the car combo box
keys Down Down
click_page_button 128        # finish
wait_for_installation "$game" || fail "the installation wrote no car list, or did not end"
cmp -s "$pkg/models/car.4ds" "$game/MODELS/FORDTCO00.4DS" || fail "the installation did not run"
click_page_button 248        # Fertig: exit
wizard_ends || fail "the wizard is still running after its exit button"

# Started again, the first page offers the undo.
start_wizard
wait_for_wizard
click_page 40 198            # the link "Frühere Installation rückgängig machen …"
window=$(wait_for "Car Installer 1.3") || fail "the link opened no installations window"
sleep 0.3
# The newest installation is selected; the Undo button left of Close at the window's foot.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH - 140)) $((HEIGHT - 22)) click 1
box=$(wait_for "Warning") || fail "the undo asked no question"
xdotool windowfocus --sync "$box" key --clearmodifiers alt+y
wait_gone "Warning" || fail "the question is still open after Yes"
for _ in $(seq 50); do
  [ -d "$game/carchanger" ] || break
  sleep 0.1
done
diff -r "$stock" "$game" >&2 || fail "the undo left the game folder different from the stock one"
kill -0 "$pid" 2>/dev/null || fail "the wizard ended with the undo"
stop_wizard
echo "undo walk: installed, undone from the window, the game folder is the stock one again"
