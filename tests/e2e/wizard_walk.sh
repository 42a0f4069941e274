# Drives the wizard's main window in an X server by mouse and keys; sourced by the
# end-to-end tests and by scripts/demo. Needs xdotool.

# The main window sits at 275, 185 without a window manager; the page starts at x 164.
click_page() { # X Y on the page
  xdotool mousemove $((275 + 164 + $1)) $((185 + $2)) click 1
  sleep 0.3
}
# LEFT: the button's left edge on the page, in the row of buttons at the foot.
click_page_button() { click_page $(($1 + 44)) $((312 + 12)); }
keys() {
  xdotool key --clearmodifiers "$@"
  sleep 0.2
}
wait_for() { # NAME: the id of the window with that exact title, once it is mapped
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named '$1'" >&2
  return 1
}
wait_for_wizard() { wait_for "Torvane Car Mod Installer v1.3b by Kalvo" >/dev/null && sleep 0.5; }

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

wait_for_file() { # FILE: up to five seconds
  for _ in $(seq 50); do
    [ -f "$1" ] && { sleep 0.2; return 0; }
    sleep 0.1
  done
  return 1
}
