#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A player who has the game from a launcher that copied it itself: no prefix holds the game's
# registry entry, and an ordinary ~/.wine is there beside it. The wizard, started without
# $WINEPREFIX, must preset the launcher's folder and install there, leaving ~/.wine untouched;
# --where must name the same folder.
#   steam    the folder in ~/.local/share/Steam/steamapps/common, named by its app manifest,
#            and its Proton prefix
#   lutris   a folder in ~/Games that only Lutris' game library (pga.db) names, written by
#            DATABASE_TOOL (tests/support's lutris_database)
# Usage: launcher_walk.sh PROGRAM steam
#        launcher_walk.sh PROGRAM lutris DATABASE_TOOL
set -euo pipefail
program=$(realpath "$1") launcher=$2 tool=${3:+$(realpath "$3")}
source "$(dirname "$0")/wizard_walk.sh"

if [ "${IN_X:-}" != 1 ]; then
  IN_X=1 exec "$(dirname "$0")/in_x_server.sh" bash "$0" "$@"
fi

shots=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
unset WINEPREFIX IN_X
make_prefix() { # FOLDER
  mkdir -p "$1/drive_c" "$1/dosdevices"
  ln -s ../drive_c "$1/dosdevices/c:"
  ln -s / "$1/dosdevices/z:"
  printf 'WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n' >"$1/system.reg"
}
make_prefix "$HOME/.wine"
case $launcher in
steam)
  steam="$HOME/.local/share/Steam"
  game="$steam/steamapps/common/Torvane"
  found=Steam
  make_prefix "$steam/steamapps/compatdata/4711/pfx"
  printf '"AppState"\n{\n\t"appid"\t\t"4711"\n\t"name"\t\t"Torvane"\n\t"installdir"\t\t"Torvane"\n}\n' \
    >"$steam/steamapps/appmanifest_4711.acf"
  ;;
lutris)
  game="$HOME/Games/tv"
  found=Lutris
  "$tool" "$HOME/.local/share/lutris/pga.db" Torvane "$game"
  ;;
*)
  echo "launcher_walk.sh: steam or lutris, not $launcher" >&2
  exit 2
  ;;
esac

pkg="$work/package"
make_walk_package "$pkg" "$program"
make_walk_game "$game"

fail() {
  echo "$1" >&2
  command -v import >/dev/null && import -window root "$shots/$launcher-walk-failure.png" || true
  cat "$work/wizard.log" >&2 2>/dev/null || true
  kill "${pid:-}" 2>/dev/null || true
  exit 1
}

cd "$pkg"
where=$(DISPLAY= ./carinstaller --where) || fail "--where found no game folder: $where"
grep -qxF "Game folder: $game/, the only game folder found ($found)" <<<"$where" ||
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
wait_for_installation "$game" || fail "nothing was installed into $game, or the run did not end"

cmp -s "$pkg/models/car.4ds" "$game/MODELS/FORDTCO00.4DS" || fail "the model is not in $game"
[ -f "$game/install_backup/fordtco00.4ds" ] || fail "no backup in $game"
[ ! -e "$HOME/.wine/drive_c/Program Files" ] || fail "the wizard wrote into ~/.wine"
click_page_button 248        # Fertig: exit
wizard_ends || fail "the wizard is still running after its exit button"
echo "$found walk: the preset names the folder $found installed, and the car is installed there"
