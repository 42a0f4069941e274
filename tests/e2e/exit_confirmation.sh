#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the real program in a real X server: from the language page to the introduction,
# then the exit button; the warning question is answered No (the wizard stays), then Yes
# (the program ends by itself).
# Usage: exit_confirmation.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")

# Start over inside a fresh X server of our own.
if [ "${2:-}" != "--in-x" ]; then
  exec "$(dirname "$0")/in_x_server.sh" bash "$0" "$program" --in-x
fi
source "$(dirname "$0")/wizard_x.sh"

make_package "$program"
start_wizard
main=$(wait_for "Torvane Car Mod Installer v1.3b by Kalvo")
# The wizard takes the clicks in the order they come; each one's page is there for the next.
click_page_button 128     # weiter
click_page_button 248     # Ende
box=$(wait_for "Warning")
xdotool windowfocus --sync "$box" key --clearmodifiers alt+n
wait_gone "Warning" || { echo "the question is still open after No" >&2; stop_wizard; exit 1; }

# Only a wizard that stayed open asks again.
click_page_button 248     # Ende again
box=$(wait_for "Warning") || {
  kill -0 "$pid" 2>/dev/null || echo "the wizard ended although the answer was No" >&2
  stop_wizard
  exit 1
}
xdotool windowfocus --sync "$box" key --clearmodifiers alt+y
wizard_ends || { echo "the wizard is still running after Yes" >&2; stop_wizard; exit 1; }
echo "exit confirmation: No kept the wizard open, Yes closed it (main window $main)"
