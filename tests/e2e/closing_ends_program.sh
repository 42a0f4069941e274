#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Closing the main window ends the program also while the folder browser is open: once by
# the exit button of the choose page (answered Yes), once by the main window's close box.
# Usage: closing_ends_program.sh PROGRAM CLOSE_WINDOW
set -euo pipefail
program=$(realpath "$1")
close_window=$(realpath "$2")

if [ "${3:-}" != "--in-x" ]; then
  exec "$(dirname "$0")/in_x_server.sh" bash "$0" "$program" "$close_window" --in-x
fi
source "$(dirname "$0")/wizard_x.sh"

make_package "$program"

# Starts the wizard and opens the folder browser from the choose page; sets $main.
open_browser() {
  start_wizard
  main=$(wait_for "Torvane Car Mod Installer v1.3b by Kalvo")
  click_page_button 128     # weiter, to "Einleitung"
  click_page_button 128     # weiter, to "Waehlen"
  click_on_page 296 106     # durchsuchen
  wait_for "Search Folder" >/dev/null
}

check_ended() { # HOW
  if ! wizard_ends; then
    echo "the wizard is still running after $1 with the folder browser open" >&2
    stop_wizard
    exit 1
  fi
}

open_browser
click_page_button 248       # Ende
box=$(wait_for "Warning")
xdotool windowfocus --sync "$box" key --clearmodifiers alt+y
check_ended "Ende and Yes"

open_browser
"$close_window" "$main"
check_ended "the close box"

echo "closing the main window ended the program with the folder browser open, both ways"
