# SPDX-License-Identifier: MIT
# Drives the wizard's main window in an X server by mouse and keys; sourced by the
# end-to-end tests and by scripts/demo. Needs xdotool.

# The window helpers of the end-to-end scripts: wait_for, click_on_page and the rest.
source "$(dirname "${BASH_SOURCE[0]}")/wizard_x.sh"

# No pause between clicks and keys: the wizard takes them in the order they come, and what
# each one does (a page, a list, a chosen row) is there before the next one is handled.
# Only what happens beside that order is waited for: a window, a file.
click_page() { click_on_page "$1" "$2"; }
keys() { xdotool key --clearmodifiers "$@"; }
wait_for_wizard() { wait_for "Torvane Car Mod Installer v1.3b by Kalvo" >/dev/null; }

# The road of a whole installation, for a package with a colour variant, sounds, a vehicle
# table and add-on colours: English, the game folder GAME typed into the path box, the first
# car of the list (row 0 is a make header) with the backup of its models, the first colour
# variant, the sounds and vehicles.bin with their backups, the first choice of the first
# add-on colour question, and the finish.
walk_to_finish() { # GAME
  walk_to_car_choice "$1"
  walk_from_car_choice
}
walk_to_car_choice() { # GAME
  click_page 16 120            # Sprache: "english"
  click_page_button 128        # next
  click_page_button 128        # Einleitung: next
  click_page 100 106           # Waehlen: the path box
  keys ctrl+a
  xdotool type --delay 20 "$1"
  click_page 100 162           # the car combo box
  keys Down Down
}
walk_from_car_choice() {
  click_page 20 216            # "yes" to the backup of the stock models
  click_page 100 266           # the colour variants
  keys Down
  click_page_button 128        # next: page Advanced
  click_page 16 96             # install the sounds
  click_page 16 120            # back up the game's sounds
  click_page 16 208            # install vehicles.bin
  click_page 16 232            # back up the game's vehicles.bin
  click_page_button 128        # next: page addoncolor
  click_page 100 82            # the first question's list
  keys Down Return
  click_page_button 128        # finish
}

# The wizard writes its files under a work name and renames them: one that is there is whole.
wait_for_file() { # FILE: up to ten seconds
  for _ in $(seq 100); do
    [ -f "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# The installation into GAME has ended: its car list is written, and the run's journal, which
# goes only once everything of the run is done (its work files cleared too), is gone.
wait_for_installation() { # GAME: up to ten seconds each
  wait_for_file "$1/carchanger/cars/carlist.sav" || return 1
  for _ in $(seq 100); do
    [ -e "$1/.carinstaller-journal" ] || return 0
    sleep 0.1
  done
  return 1
}

# The package of the whole walk in PKG, with the program beside setup.ini: a colour variant,
# sounds, a vehicle table and an add-on colour question.
make_walk_package() { # PKG PROGRAM
  mkdir -p "$1"/{models,maps,color,sounds,tables,addoncolor/roof.bmp}
  printf 'Roadster, Anna, anna@example.org\r\ncar.4ds\r\ncrash.4ds\r\nbody.bmp\r\nroof.bmp\r\n' \
    >"$1/setup.ini"
  printf 'Roof colour?, roof.bmp\r\n' >"$1/addoncolor.ini"
  random_file 70000 "$1/models/car.4ds"
  random_file 30000 "$1/models/crash.4ds"
  random_file 5000 "$1/maps/body.bmp"
  random_file 5000 "$1/maps/roof.bmp"
  random_file 5000 "$1/color/red.bmp"
  random_file 5000 "$1/addoncolor/roof.bmp/blue.bmp"
  random_file 3000 "$1/sounds/on.wav"
  random_file 3000 "$1/sounds/horn.wav"
  random_file 2000 "$1/tables/vehicles.bin"
  cp "$2" "$1/carinstaller"
  cp -a "$(dirname "$2")/.carinstaller" "$1/"
}

# The stock files of catalogue row 1 in the game folder GAME, in the game's own letter case.
make_walk_game() { # GAME
  mkdir -p "$1"/{MODELS,maps,sounds,tables}
  random_file 9000 "$1/MODELS/FORDTCO00.4DS"
  random_file 9000 "$1/MODELS/FORDTCO10.4DS"
  random_file 9000 "$1/MODELS/FORDTRUN.4DS"
  random_file 900 "$1/sounds/fordT_on.wav"
  random_file 900 "$1/sounds/fordT_off.wav"
  random_file 800 "$1/tables/vehicles.bin"
}
random_file() { head -c "$1" /dev/urandom >"$2"; }
