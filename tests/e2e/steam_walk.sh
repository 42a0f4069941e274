#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A player who has the game from Steam: its folder in ~/.local/share/Steam/steamapps/common,
# its Proton prefix without the game's registry entry, and an ordinary ~/.wine beside it. The
# wizard, started without $WINEPREFIX, must preset the Steam folder and install there, leaving
# ~/.wine untouched; --where must name the same folder.
# Usage: steam_walk.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/wizard_walk.sh"

if [ "${2:-}" != "--in-x" ]; then
  exec "$(dirname "$0")/in_x_server.sh" bash "$0" "$program" --in-x
fi

shots=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
unset WINEPREFIX
steam="$HOME/.local/share/Steam"
game="$steam/steamapps/common/Torvane"
make_prefix() { # FOLDER
  mkdir -p "$1/drive_c" "$1/dosdevices"
  ln -s ../drive_c "$1/dosdevices/c:"
  ln -s / "$1/dosdevices/z:"
  printf 'WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n' >"$1/system.reg"
}
make_prefix "$HOME/.wine"
make_prefix "$steam/steamapps/compatdata/4711/pfx"
printf '"AppState"\n{\n\t"appid"\t\t"4711"\n\t"name"\t\t"Torvane"\n\t"installdir"\t\t"Torvane"\n}\n' \
  >"$steam/steamapps/appmanifest_4711.acf"

pkg="$work/package"
mkdir -p "$pkg"/{models,maps,color,sounds,tables,addoncolor/roof.bmp}
mkdir -p "$game"/{MODELS,maps,sounds,tables}
printf 'Roadster, Anna, anna@example.org\r\ncar.4ds\r\ncrash.4ds\r\nbody.bmp\r\nroof.bmp\r\n' \
  >"$pkg/setup.ini"
printf 'Roof colour?, roof.bmp\r\n' >"$pkg/addoncolor.ini"
random() { head -c "$1" /dev/urandom >"$2"; }
random 70000 "$pkg/models/car.4ds"
random 30000 "$pkg/models/crash.4ds"
random 5000 "$pkg/maps/body.bmp"
random 5000 "$pkg/maps/roof.bmp"
random 5000 "$pkg/color/red.bmp"
random 5000 "$pkg/addoncolor/roof.bmp/blue.bmp"
random 3000 "$pkg/sounds/on.wav"
random 3000 "$pkg/sounds/horn.wav"
random 2000 "$pkg/tables/vehicles.bin"
cp "$program" "$pkg/carinstaller"
random 9000 "$game/MODELS/FORDTCO00.4DS"
random 9000 "$game/MODELS/FORDTCO10.4DS"
random 9000 "$game/MODELS/FORDTRUN.4DS"
random 900 "$game/sounds/fordT_on.wav"
random 900 "$game/sounds/fordT_off.wav"
random 800 "$game/tables/vehicles.bin"

fail() {
  echo "$1" >&2
  command -v import >/dev/null && import -window root "$shots/steam-walk-failure.png" || true
  cat "$work/wizard.log" >&2 2>/dev/null || true
  kill "${pid:-}" 2>/dev/null || true
  exit 1
}

cd "$pkg"
where=$(DISPLAY= ./carinstaller --where) || fail "--where found no game folder: $where"
grep -qxF "Game folder: $game/, the only game folder found (Steam)" <<<"$where" ||
  fail "--where chose another folder: $where"

./carinstaller >"$work/wizard.log" 2>&1 &
pid=$!
wait_for_wizard
# The path box is left as the wizard presets it.
click_page 16 120            # Sprache: "english"
click_page_button 128        # next
click_page_button 128        # Einleitung: next
click_page 100 162           # Waehlen: the car combo box
keys Down Down
walk_from_car_choice
wait_for_file "$game/carchanger/cars/carlist.sav" || fail "nothing was installed into $game"

cmp -s "$pkg/models/car.4ds" "$game/MODELS/FORDTCO00.4DS" || fail "the model is not in $game"
[ -f "$game/install_backup/fordtco00.4ds" ] || fail "no backup in $game"
[ ! -e "$HOME/.wine/drive_c/Program Files" ] || fail "the wizard wrote into ~/.wine"
click_page_button 248        # Fertig: exit
wizard_ends || fail "the wizard is still running after its exit button"
echo "Steam walk: the preset names the Steam folder, and the car is installed there"
