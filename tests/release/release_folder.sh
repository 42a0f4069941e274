#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Proves that the release archive starts on a machine without Qt: it is unpacked into a
# package folder, as a mod author does, and the wizard started there under Xvfb, in a mount namespace in which
# the system's Qt libraries and plugins, its copies of every library the release bundles,
# and the Liberation fonts are hidden. The main window must appear at its fixed size
# with the package's side picture (a Windows bitmap, read without any image plugin), the
# wizard must print nothing, and every library it maps must come from the release folder or
# be one that the release leaves to the system (scripts/release-excludes).
# Usage: release_folder.sh ARCHIVE EXCLUDES SCREENSHOT
# Exits 77 (skipped) when the archive is missing or no mount namespace can be made.
# The wizard may be started as a player would with another platform setting:
#   RELEASE_TEST_PLATFORM   the QT_QPA_PLATFORM it gets (default: unset)
#   RELEASE_TEST_WAYLAND    the WAYLAND_DISPLAY it gets (default: unset)
#   RELEASE_TEST_REMOVE     files of .carinstaller to remove first, separated by blanks
#   RELEASE_TEST_SAYS       what the wizard must print instead of nothing: one line, matching
#                           this extended regular expression
# RELEASE_TEST_LDCONFIG names another ldconfig (for the test of the hiding itself).
set -euo pipefail
archive=$(realpath -m "$1") excludes=$(realpath "$2") shot=$3
title="Torvane Car Mod Installer v1.3b by Kalvo"
ldconfig=${RELEASE_TEST_LDCONFIG:-/sbin/ldconfig}

# Inside the namespace: hide what a machine without Qt lacks, then become the wizard.
hide_and_start() {
  local hidden=$work/hidden path folder
  mkdir -p "$hidden/folder"
  : >"$hidden/file"
  # An empty file over each library file, an empty folder over the plugin and font folders;
  # symbolic links lead to the hidden files. The system keeps its copies of what the release
  # leaves to it; Qt, and every library the release bundles, are gone.
  hide() {
    for path in "$@"; do
      path=$(realpath "$path")
      if [ -d "$path" ]; then
        mount --bind "$hidden/folder" "$path"
      else
        mount --bind "$hidden/file" "$path"
      fi
    done
  }
  # By its full path: an ordinary user's PATH lacks /sbin. The listing is taken first, so that
  # a failing ldconfig fails the test instead of leaving nothing to hide.
  local listing libraries
  listing=$("$ldconfig" -p)
  libraries=$(awk '$NF ~ /^\// { print $NF }' <<<"$listing" | while read -r path; do
    case ${path##*/} in
    libQt6*) echo "$path" ;;
    *) if [ -e "$release/lib/${path##*/}" ]; then echo "$path"; fi ;;
    esac
  done)
  if [ -z "$libraries" ]; then
    echo "nothing to hide: $ldconfig -p names no Qt library and none that the release bundles" >&2
    exit 1
  fi
  mapfile -t system_libraries < <(xargs realpath <<<"$libraries" | sort -u)
  hide "${system_libraries[@]}"
  for folder in /usr/lib/*/qt6 /usr/share/fonts/truetype/liberation*; do
    if [ -d "$folder" ]; then hide "$folder"; fi
  done
  listing=$("$ldconfig" -p)
  if [ -s "$(awk '$1 == "libQt6Core.so.6" { print $NF; exit }' <<<"$listing")" ]; then
    echo "the system's Qt is still visible inside the namespace" >&2
    exit 1
  fi
  cd "$work/package"
  local setting=()
  [ -n "${RELEASE_TEST_PLATFORM:-}" ] && setting+=(QT_QPA_PLATFORM="$RELEASE_TEST_PLATFORM")
  [ -n "${RELEASE_TEST_WAYLAND:-}" ] && setting+=(WAYLAND_DISPLAY="$RELEASE_TEST_WAYLAND")
  exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u QT_PLUGIN_PATH -u LD_LIBRARY_PATH \
    XDG_RUNTIME_DIR="$work/run" WINEPREFIX="$work/prefix" "${setting[@]}" ./carinstaller
}

case "${RELEASE_TEST_STAGE:-}" in
"")
  if [ ! -f "$archive" ]; then
    echo "SKIPPED: no release archive at $archive; run scripts/release first"
    exit 77
  fi
  if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
    export RELEASE_TEST_UNSHARE="unshare -m"
  elif unshare -rm true 2>/dev/null; then
    export RELEASE_TEST_UNSHARE="unshare -rm"
  else
    echo "SKIPPED: cannot make a mount namespace (neither 'unshare -m' as root nor" \
      "'unshare -rm' works here; are unprivileged user namespaces switched off?)"
    exit 77
  fi
  RELEASE_TEST_STAGE=x exec "$(dirname "$0")/../e2e/in_x_server.sh" bash "$0" "$@"
  ;;
namespace)
  work=$RELEASE_TEST_WORK
  release=$work/package/.carinstaller
  hide_and_start
  ;;
esac

# In the X server, outside the namespace: the tools used here keep the system's libraries.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/prefix/dosdevices" "$work/prefix/drive_c"
chmod 0700 "$work/run"
ln -s ../drive_c "$work/prefix/dosdevices/c:"

# The package, as a mod author ships it: the mod's files and the release folder's contents.
mkdir -p "$work/package/models" "$work/package/maps"
printf 'Roadster, Anna, anna@example.org\r\nroadster.4ds\r\n\r\nbody.bmp\r\n' \
  >"$work/package/setup.ini"
: >"$work/package/models/roadster.4ds"
: >"$work/package/maps/body.bmp"
convert -size 164x345 xc:'#c00000' BMP3:"$work/package/setup.bmp"
tar -xzf "$archive" -C "$work/package"
[ -x "$work/package/carinstaller" ] || { echo "the archive's program lost its run bit" >&2; exit 1; }
release=$work/package/.carinstaller
for file in ${RELEASE_TEST_REMOVE:-}; do rm "$release/$file"; done

# The namespace's shell becomes the wizard (exec), so this process id is the wizard's.
RELEASE_TEST_STAGE=namespace RELEASE_TEST_WORK=$work $RELEASE_TEST_UNSHARE bash "$0" "$@" \
  >"$work/wizard.log" 2>&1 &
pid=$!
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "the main window did not appear; the wizard printed:" >&2
  cat "$work/wizard.log" >&2
  stop
  exit 1
fi
# The map and the screenshot wait for the first page to be painted: its side picture at 20, 20.
for _ in $(seq 100); do
  import -window "$window" "$work/painted.ppm" 2>/dev/null &&
    [[ $(convert "$work/painted.ppm" -format '%[pixel:p{20,20}]' info:) == *"(192,0,0)" ]] && break
  sleep 0.1
done

failures=0
fail() { echo "$*" >&2; failures=$((failures + 1)); }

size=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }')
[ "$size" = "514x340" ] || fail "the main window is $size, not 514x340"

source "$(dirname "$0")/mapped_files.sh"
# The trimmed Unicode data among them, whatever ICU's version.
icudata=$(cd "$release" && find lib -name 'libicudata.so.*' | head -n 1)
check_mapped "$pid" "$release" "$excludes" lib/libQt6Core.so.6 "${icudata:-lib/libicudata.so}" \
  plugins/platforms/libqxcb.so fonts/LiberationSans-Regular.ttf

mkdir -p "$(dirname "$shot")"
import -window "$window" "$shot"
side_picture_shown() { # IMAGE WHAT
  local pixel
  pixel=$(convert "$1" -format '%[pixel:p{20,20}]' info:)
  case $pixel in
  "srgb(192,0,0)" | "rgb(192,0,0)") ;;
  *) fail "$2: the side picture is not shown: the pixel at 20, 20 is $pixel" ;;
  esac
}
side_picture_shown "$shot" "the first page"

# The first page in the other three languages, then in German again, drawn with the folder's
# fonts and Unicode data: the captions of its foot row (back, next, exit: away from the mouse
# and the focus) must differ in every language, the side picture stay, and German look as it
# did at the start.
captions() { convert "$1" -crop 350x40+164+300 +repage "$2"; }
same_pixels() { compare -metric AE "$1" "$2" null: 2>/dev/null; }
captions "$shot" "$work/deutsch.ppm"
previous=$work/deutsch.ppm
for language in english:120 cesky:144 francais:168 deutsch-again:96; do
  name=${language%:*}
  xdotool mousemove --window "$window" $((164 + 16)) "${language#*:}" click 1
  # Until the captions have changed and two pictures in a row agree: the page is drawn.
  changed=""
  rm -f "$work/last.ppm"
  for _ in $(seq 100); do
    if import -window "$window" "$work/page.ppm" 2>/dev/null; then
      captions "$work/page.ppm" "$work/$name.ppm"
      if ! same_pixels "$work/$name.ppm" "$previous" && [ -f "$work/last.ppm" ] &&
        same_pixels "$work/$name.ppm" "$work/last.ppm"; then
        changed=1
        break
      fi
      cp "$work/$name.ppm" "$work/last.ppm"
    fi
    sleep 0.1
  done
  [ -n "$changed" ] || fail "the first page's captions did not change to $name"
  convert "$work/page.ppm" "${shot%.png}-$name.png"
  side_picture_shown "$work/page.ppm" "the first page in $name"
  previous=$work/$name.ppm
done
for pair in deutsch:english deutsch:cesky deutsch:francais english:cesky english:francais cesky:francais; do
  ! same_pixels "$work/${pair%:*}.ppm" "$work/${pair#*:}.ppm" ||
    fail "the first page's captions look the same in ${pair%:*} and ${pair#*:}"
done
same_pixels "$work/deutsch.ppm" "$work/deutsch-again.ppm" ||
  fail "the first page's captions in German look different after the other languages"
stop
if [ -n "${RELEASE_TEST_SAYS:-}" ]; then
  if [ "$(wc -l <"$work/wizard.log")" -ne 1 ] || ! grep -qE "$RELEASE_TEST_SAYS" "$work/wizard.log"; then
    fail "the wizard should have printed one line matching '$RELEASE_TEST_SAYS', but printed:"
    cat "$work/wizard.log" >&2
  fi
elif [ -s "$work/wizard.log" ]; then
  fail "the wizard printed:"
  cat "$work/wizard.log" >&2
fi
[ "$failures" -eq 0 ] || exit 1
echo "release folder: main window shown at 514x340 with its side picture, its first page in" \
  "four languages, Qt, its plugins and the font from the folder (${#mapped[@]} files mapped);" \
  "screenshots ${shot%.png}*.png"
