#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The main window under a scale factor on small screens, in a real X server: where it fits it
# opens at its designed position (275, 185 in the window's own units), where it does not it
# is moved onto the screen, only as far as needed, so that no part of its button row lies past
# the screen's edge.
# Usage: window_on_screen.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")

if [ "${2:-}" != "--in-x" ]; then
  # screen | QT_SCALE_FACTOR | where the window's top left must be, in screen pixels
  cases=(
    "1024x768|1|275,185"
    "1280x720|1.5|412,210" # 340 * 1.5 = 510 of 720 pixels high: lifted to the bottom edge
    "1024x768|2|0,88"      # 514 * 2 = 1028 pixels wide: at the left edge, and 44 * 2 down
  )
  failures=0
  for case in "${cases[@]}"; do
    IFS='|' read -r screen factor expected <<<"$case"
    "$(dirname "$0")/in_x_server.sh" -s "-screen 0 ${screen}x24" \
      bash "$0" "$program" --in-x "$screen" "$factor" "$expected" || failures=$((failures + 1))
  done
  [ "$failures" -eq 0 ] || exit 1
  echo "window on screen: ${#cases[@]} screens and scale factors"
  exit 0
fi
screen=$3 factor=$4 expected=$5
source "$(dirname "$0")/wizard_x.sh"

make_package "$program"
export QT_SCALE_FACTOR=$factor
start_wizard
window=$(wait_for "Torvane Car Mod Installer v1.3b by Kalvo")
wait_still "$window"
geometry=$(xdotool getwindowgeometry "$window")
stop_wizard
position=$(awk '/Position:/ { print $2 }' <<<"$geometry")
size=$(awk '/Geometry:/ { print $2 }' <<<"$geometry")
IFS=, read -r x y <<<"$position"
IFS=, read -r want_x want_y <<<"$expected"
IFS=x read -r width height <<<"$size"
IFS=x read -r screen_width screen_height <<<"$screen"
what="$screen at $factor: the window is $size at $position"
# A pixel either way: the factor of 1.5 rounds the designed position.
if [ $((x - want_x)) -lt -1 ] || [ $((x - want_x)) -gt 1 ] ||
  [ $((y - want_y)) -lt -1 ] || [ $((y - want_y)) -gt 1 ]; then
  echo "$what, not at $expected" >&2
  exit 1
fi
if [ $((y + height)) -gt "$screen_height" ] || { [ "$x" -gt 0 ] && [ $((x + width)) -gt "$screen_width" ]; }; then
  echo "$what, past the screen's edge" >&2
  exit 1
fi
echo "$what"
