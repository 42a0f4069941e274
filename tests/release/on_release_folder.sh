#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test on the release folder, so that what it proves holds for what players get: Qt and
# the trimmed ICU data of .carinstaller instead of the system's.
# Usage: on_release_folder.sh ARCHIVE --program SCRIPT [ARGS...]
#          the archive unpacked into a folder of its own; SCRIPT gets its carinstaller as the
#          program to start (an end-to-end walk), then ARGS
#        on_release_folder.sh ARCHIVE --libraries PROGRAM [ARGS...]
#          PROGRAM (a window test built against the system's Qt) runs with the folder's
#          libraries in front of the system's
# Exits 77 (skipped) when the archive is missing.
set -euo pipefail
archive=$(realpath -m "$1") how=$2 program=$3
shift 3
if [ ! -f "$archive" ]; then
  echo "SKIPPED: no release archive at $archive; run scripts/release first"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$archive" -C "$work"
case $how in
--program)
  "$program" "$work/carinstaller" "$@"
  ;;
--libraries)
  # Each library of the folder that the program loads must come from the folder; the
  # trimmed Unicode data above all.
  export LD_LIBRARY_PATH=$work/.carinstaller/lib
  icudata=$(ldd "$program" | awk '$1 ~ /^libicudata/ { print $3 }')
  [ "$icudata" = "$work/.carinstaller/lib/${icudata##*/}" ] ||
    { echo "$program does not load the folder's ICU data but '$icudata'" >&2; exit 1; }
  "$program" "$@"
  ;;
*)
  echo "on_release_folder.sh: --program or --libraries, not $how" >&2
  exit 2
  ;;
esac
