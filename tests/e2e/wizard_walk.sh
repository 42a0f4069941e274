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
