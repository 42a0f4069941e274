# SPDX-License-Identifier: MIT
# Shared by the end-to-end scripts: a package beside a copy of the program, the wizard
# started in it, and the clicks and waits that drive it. Source it after `set -euo pipefail`;
# the script must already run inside an X server.

# Makes $work with a package (setup.ini, the program and the hidden folder beside it that holds
# the window program) and a Wine prefix mapping C:.
make_package() { # PROGRAM
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/package" "$work/prefix/dosdevices" "$work/prefix/drive_c"
  ln -s ../drive_c "$work/prefix/dosdevices/c:"
  printf 'Roadster, Anna, anna@example.org\r\nroadster.4ds\r\n' >"$work/package/setup.ini"
  cp "$1" "$work/package/carinstaller"
  cp -a "$(dirname "$1")/.carinstaller" "$work/package/"
}

# Starts the wizard from its package folder; sets $pid.
start_wizard() {
  (cd "$work/package" && WINEPREFIX="$work/prefix" exec ./carinstaller) >"$work/wizard.log" 2>&1 &
  pid=$!
}

wait_for() { # NAME: prints the id of the window with that exact title, once it is mapped
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named '$1'" >&2
  if [ -s "$work/wizard.log" ]; then
    echo "the wizard printed:" >&2
    cat "$work/wizard.log" >&2
  fi
  return 1
}

wait_gone() { # NAME: true once no mapped window has that exact title, within about ten seconds
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

wait_still() { # WINDOW: true once its place and size read the same twice in a row, within about ten seconds
  local previous="" current
  for _ in $(seq 100); do
    current=$(xdotool getwindowgeometry "$1" 2>/dev/null) || current=""
    [ -n "$current" ] && [ "$current" = "$previous" ] && return 0
    previous=$current
    sleep 0.1
  done
  echo "the window did not hold still" >&2
  return 1
}

# The main window sits at 275, 185 without a window manager; the page starts at x 164.
click_on_page() { # X Y: a point in page coordinates
  xdotool mousemove $((275 + 164 + $1)) $((185 + $2)) click 1
}

click_page_button() { # LEFT: the button's left edge on the page, at the foot row
  click_on_page $(($1 + 44)) $((312 + 12))
}

# True once the wizard has ended, within about ten seconds (a loaded machine is slow).
wizard_ends() {
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; return 0; }
    sleep 0.1
  done
  return 1
}

# Saves a picture of the window once it is drawn and holds still: two grabs in a row alike,
# and not all of one colour, as a window is before its first frame. Needs ImageMagick.
save_window_picture() { # WINDOW FILE
  local grabs previous="" current
  grabs=$(mktemp -d)
  for i in $(seq 50); do
    current="$grabs/$i.ppm"
    import -window "$1" "$current"
    if [ -n "$previous" ] && cmp -s "$previous" "$current" &&
      [ "$(convert "$current" -format %k info:)" -gt 1 ]; then
      convert "$current" "$2"
      rm -rf "$grabs"
      return 0
    fi
    previous=$current
  done
  rm -rf "$grabs"
  echo "the window did not hold still for a picture" >&2
  return 1
}

# Ends a wizard that is still running, for a failing test.
stop_wizard() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
