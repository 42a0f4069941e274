#!/usr/bin/env bash
# Drives the real program in a real X server: from the language page to the introduction,
# then the exit button; the warning question is answered No (the wizard stays), then Yes
# (the program ends by itself).
# Usage: exit_confirmation.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")

# Start over inside a fresh X server of our own.
if [ "${2:-}" != "--in-x" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$program" --in-x
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/package" "$work/prefix/dosdevices" "$work/prefix/drive_c"
ln -s ../drive_c "$work/prefix/dosdevices/c:"
printf 'Roadster, Anna, anna@example.org\r\nroadster.4ds\r\n' > "$work/package/setup.ini"
cp "$program" "$work/package/carinstaller"

run_in_x() {
  local log="$work/wizard.log"
  cd "$work/package"
  WINEPREFIX="$work/prefix" ./carinstaller >"$log" 2>&1 &
  local pid=$!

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
  # The main window sits at 275, 185 without a window manager; the page starts at x 164.
  click_page_button() { # LEFT: the button's left edge on the page, at the foot row
    xdotool mousemove $((275 + 164 + $1 + 44)) $((185 + 312 + 12)) click 1
  }

  main=$(wait_for "Torvane Car Mod Installer v1.3b by Kalvo")
  sleep 0.3
  click_page_button 128     # weiter
  sleep 0.3
  click_page_button 248     # Ende
  box=$(wait_for "Warning")
  xdotool windowfocus --sync "$box" key --clearmodifiers alt+n
  sleep 0.5
  kill -0 "$pid" || { echo "the wizard ended although the answer was No" >&2; return 1; }
  xdotool search --onlyvisible --name "^Warning\$" >/dev/null 2>&1 &&
    { echo "the question is still open after No" >&2; return 1; }

  click_page_button 248     # Ende again
  box=$(wait_for "Warning")
  xdotool windowfocus --sync "$box" key --clearmodifiers alt+y
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the wizard is still running after Yes" >&2
    kill "$pid"
    return 1
  fi
  wait "$pid"
  echo "exit confirmation: No kept the wizard open, Yes closed it (main window $main)"
}

run_in_x
