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
make_walk_package "$pkg" "$program"
make_walk_game "$game"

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
exit_when_finished || fail "the wizard is still running after its exit button" # Fertig: exit
echo "Steam walk: the preset names the Steam folder, and the car is installed there"
